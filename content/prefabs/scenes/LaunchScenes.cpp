// The bridge, logo and loading scenes: one controller each, plus the logo's artwork.
#include "content/prefabs/scenes/SceneNames.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/BIManager.h"
#include "game/flow/BridgeManager.h"
#include "game/flow/LogoManager.h"

namespace {

// Puts three builders in the world's scene table during static initialisation; their objects come
// into being only when a builder is run. The logo and loading builders first stretch a canvas over
// the screen and hang one picture on it, while the bridge builder has nothing to draw. Each ends
// by adding its controller component.
engine::Object* FullScreenCanvas(engine::World& world) {
    engine::Object* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    canvas->AddComponent<engine::ui::RectTransform>()->Stretch();
    return canvas;
}

// Only the size is set, so the picture's place comes from the RectTransform's default anchors and
// position. It is no raycast target, so touches pass through it.
engine::Object* CenteredImage(engine::World& world, engine::Object* parent, const char* name,
                              const char* sprite, engine::Vec2 size) {
    engine::Object* o = world.CreateObject(name, parent);
    auto* rect = o->AddComponent<engine::ui::RectTransform>();
    rect->sizeDelta = size;
    auto* image = o->AddComponent<engine::ui::Image>();
    image->sprite = sprite;
    image->raycastTarget = false;
    return o;
}

void BuildBridge(engine::World& world) {
    world.CreateObject("BridgeManager")->AddComponent<common::BridgeManager>();
}

void BuildLogo(engine::World& world) {
    engine::Object* canvas = FullScreenCanvas(world);
    CenteredImage(world, canvas, "Logo", "App/icon_512", {512, 512});
    world.CreateObject("LogoManager")->AddComponent<common::LogoManager>();
}

void BuildLoading(engine::World& world) {
    engine::Object* canvas = FullScreenCanvas(world);
    CenteredImage(world, canvas, "LoadingIcon", "App/icon_192", {192, 192});
    world.CreateObject("BIManager")->AddComponent<common::BIManager>();
}

// The comma operator runs the registrations in order and yields true; the constant exists only to
// make them run before main.
const bool kRegistered = (engine::World::RegisterScene(scenes::BRIDGE, &BuildBridge),
                          engine::World::RegisterScene(scenes::LOGO, &BuildLogo),
                          engine::World::RegisterScene(scenes::LOADING, &BuildLoading), true);

}  // namespace
