#include "game/common/Rand.h"

#include <climits>

#include "engine/core/world.h"

namespace common::RTN {

std::mt19937& Rand::Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

namespace {
// A new World draws a new sequence, as a new run of the game does.
const bool kFreshStart =
    (engine::World::RegisterFreshStart([] { Rand::Seed(std::random_device{}()); }), true);
}  // namespace

void Rand::Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

int Rand::Next(int inMin, int inMax) {
    if (inMin == inMax) return std::uniform_int_distribution<int>(0, INT_MAX - 1)(Generator());
    if (inMax < inMin) return inMin;
    return std::uniform_int_distribution<int>(inMin, inMax - 1)(Generator());
}

}  // namespace common::RTN
