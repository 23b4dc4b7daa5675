// BoardFit: keeps the whole board inside the part of the screen no control covers.
//
// The play area is the screen less the play face's top band, the banner strip and the
// safe-area insets; the title face's area is the band between its logo and its controls. The board's boxes
// (every book at its slot and lifted towards the camera, every shown case piece) are projected through the
// real camera, so the fit holds whatever the camera's rig does to it (a pitch, a roll): when they already lie
// inside the area the camera stays as the row rule put it; otherwise the field of view narrows or widens and
// the camera slides along its own right and up axes until the board fills the area, centred.
//
//   engine::Rect area = board_fit::AreaFor(world, board_fit::Face::Play);  // screen pixels
//   board_fit::Fit(camera, board_fit::BoardBoxes(*manager), area);
#pragma once

#include <vector>

#include "engine/core/camera.h"
#include "engine/core/math.h"

namespace engine {
class World;
class Object;
}  // namespace engine

class InGameManager;

namespace board_fit {

// Eight world-space corners of a box.
struct Box {
    engine::Vec3 corners[8];
};

// A local box (centre, size) of an object in world space.
Box WorldBox(const engine::Object& o, engine::Vec3 center, engine::Vec3 size);

// The screen's face the board is framed for.
enum class Face { Title, Play };

// Screen pixels (origin bottom left) free for the board on the play face.
engine::Rect PlayArea(engine::World& world);
// The same on the title face.
engine::Rect TitleArea(engine::World& world);
engine::Rect AreaFor(engine::World& world, Face face);

// Screen bounds of the boxes' corners; an empty rectangle when nothing lies in front.
engine::Rect ProjectedBounds(const engine::Camera& camera, const std::vector<Box>& boxes);

bool Inside(const engine::Rect& inner, const engine::Rect& outer, float tolerance = 0.5f);

// Returns whether the camera had to change.
bool Fit(engine::Camera& camera, const std::vector<Box>& boxes, engine::Rect area);

// The boxes of the board as built: books in their slots, the same books lifted to the
// drag height, and the shown case pieces.
std::vector<Box> BoardBoxes(const InGameManager& manager);

}  // namespace board_fit
