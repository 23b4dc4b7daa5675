// A headless world for screen tests: in-memory preferences, quiet log, virtual clock.
#pragma once

#include <memory>

#include "engine/core/world.h"
#include "engine/storage/pref_store.h"

namespace ui_test {

struct UiWorld {
    engine::World world;
    engine::storage::MemoryPrefStore* prefs;
    UiWorld() {
        auto p = std::make_unique<engine::storage::MemoryPrefStore>();
        prefs = p.get();
        world.SetPrefs(std::move(p));
        world.log().SetEcho(false);
    }
};

}  // namespace ui_test
