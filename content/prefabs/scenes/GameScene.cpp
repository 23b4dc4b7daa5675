// The game scene: camera, screen canvas with the screen root, the game manager, and the
// puzzle's objects (board manager and shelves) when their templates are registered.
#include "content/prefabs/scenes/SceneNames.h"
#include "engine/core/camera.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/GameManager.h"
#include "game/ui/GameUI.h"

namespace {

// Templates the puzzle's content provides; the scene places whichever exist.
constexpr const char* kCameraPrefab = "Prefabs/Camera";
constexpr const char* kPuzzlePrefab = "Prefabs/InGameManager";

engine::Camera* PlaceCamera(engine::World& world) {
    if (engine::World::HasPrefab(kCameraPrefab))
        if (engine::Object* o = world.Instantiate(kCameraPrefab))
            if (auto* cam = o->GetComponentInChildren<engine::Camera>(true)) return cam;
    engine::Object* o = world.CreateObject("Main Camera");
    o->SetLocalPosition({0, 0, -10});
    return o->AddComponent<engine::Camera>();
}

void BuildGame(engine::World& world) {
    engine::Camera* camera = PlaceCamera(world);

    engine::Object* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    canvas->AddComponent<engine::ui::RectTransform>()->Stretch();

    auto* gameUI = world.CreateObject("GameUI")->AddComponent<common::GameUI>();
    gameUI->canvas = canvas;

    auto* manager = world.CreateObject("GameManager")->AddComponent<common::GameManager>();
    manager->camera = camera;
    manager->gameUI = gameUI;

    if (engine::World::HasPrefab(kPuzzlePrefab)) world.Instantiate(kPuzzlePrefab);
}

const bool kRegistered = (engine::World::RegisterScene(scenes::GAME, &BuildGame), true);

}  // namespace
