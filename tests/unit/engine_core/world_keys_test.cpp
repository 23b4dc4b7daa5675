// Per-world state keyed by type: services and singletons. The keys must stay apart for
// look-alike types of different files, and teardown must run newest first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "tests/unit/engine_core/world_keys_other.h"

using engine::World;

namespace {

// Same name and layout as the one in world_keys_other.cpp: only the key tells them apart.
struct Holder {
    int value = 0;
};

std::vector<std::string>* teardown = nullptr;

struct Registry {
    std::vector<int> entries{1, 2, 3};
    ~Registry() { teardown->push_back("registry"); }
};

// Made after the registry, and reads it while going away.
struct Reporter {
    Registry& registry = World::Current().Service<Registry>();
    ~Reporter() { teardown->push_back("reporter saw " + std::to_string(registry.entries.size())); }
};

struct Manager : engine::Component {};
struct OtherManager : engine::Component {};

}  // namespace

TEST(WorldKeys, LookAlikeTypesOfTwoFilesAreTwoServices) {
    World w;
    w.Service<Holder>().value = 7;
    OtherFilesHolder(w) = 9;
    EXPECT_EQ(w.Service<Holder>().value, 7);
    EXPECT_EQ(OtherFilesHolder(w), 9);
}

TEST(WorldKeys, ServicesAreDestroyedNewestFirst) {
    std::vector<std::string> order;
    teardown = &order;
    {
        World w;
        w.Service<Reporter>();  // makes the registry first, inside its own construction
    }
    EXPECT_EQ(order, (std::vector<std::string>{"reporter saw 3", "registry"}));
    teardown = nullptr;
}

TEST(WorldKeys, SingletonIsTheRegisteredLiveComponentOfItsTypeOnly) {
    World w;
    EXPECT_EQ(w.Singleton<Manager>(), nullptr);
    auto* m = w.CreateObject("m")->AddComponent<Manager>();
    w.SetSingleton(m);
    EXPECT_EQ(w.Singleton<Manager>(), m);
    EXPECT_EQ(w.Singleton<OtherManager>(), nullptr);
    w.Destroy(&m->object());
    EXPECT_EQ(w.Singleton<Manager>(), nullptr) << "gone as soon as its destruction is asked";
    w.Tick(0.1);
    EXPECT_EQ(w.Singleton<Manager>(), nullptr);
}
