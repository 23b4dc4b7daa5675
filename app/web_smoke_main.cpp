// Smoke program for the web toolchain: steps a World and runs a short sequence in node.
#include <cstdio>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/common/HvnEnums.h"

namespace {
struct Host : engine::Component {};

engine::Task Count(int* n) {
    for (int i = 0; i < 3; ++i) {
        ++*n;
        co_await engine::Wait(0.1);
    }
}
}  // namespace

int main() {
    engine::World world;
    auto* host = world.CreateObject("host")->AddComponent<Host>();
    int n = 0;
    host->StartCoroutine(Count(&n));
    world.Run(10, 0.1);
    std::printf("web smoke: %d steps, %lld frames, platform %s\n", n, static_cast<long long>(world.time().frameCount()),
                HvnEnums::ToString(HvnEnums::EPlatformType::Android));
    return n == 3 ? 0 : 1;
}
