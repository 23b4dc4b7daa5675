// The plugin test scene: one object whose screen builds itself from the operation table.
// Compiled into development builds only (TIDYSHELF_WITH_PLUGIN_TEST).
#ifdef TIDYSHELF_WITH_PLUGIN_TEST

#include "content/prefabs/scenes/PluginTestScene.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/plugintest/PluginTestScreen.h"

namespace {

void BuildPluginTest(engine::World& world) {
    world.CreateObject("PluginTest")->AddComponent<plugintest::PluginTestScreen>();
}

const bool kRegistered = (engine::World::RegisterScene(scenes::PLUGIN_TEST, &BuildPluginTest), true);

}  // namespace

#endif
