// Resource paths of the puzzle's templates.
#pragma once

namespace puzzle_prefabs {

constexpr const char* kBook = "Prefabs/Book";
// The board: stage data, puzzle manager, board builder and shelf cases.
constexpr const char* kInGameManager = "Prefabs/InGameManager";
// The camera rig; the camera itself is its child "Main Camera".
constexpr const char* kCamera = "Prefabs/Camera";

}  // namespace puzzle_prefabs
