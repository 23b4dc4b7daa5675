// Resource paths of the puzzle's templates, and the measures the book and the shelf
// templates must agree on.
#pragma once

namespace puzzle_prefabs {

constexpr const char* kBook = "Prefabs/Book";
// The board: stage data, puzzle manager, board builder and shelf cases.
constexpr const char* kInGameManager = "Prefabs/InGameManager";
// The camera rig; the camera itself is its child "Main Camera".
constexpr const char* kCamera = "Prefabs/Camera";

// Depth of a shelf's boards; the books stand centred on them (z = 0 through the middle).
inline constexpr float kShelfDepth = 2.8f;
// The lighter strip on the front of each bottom board: its height, thickness and the gap
// it stands out of the board by. Its face is the nearest the camera of the shelf.
inline constexpr float kShelfEdgeHeight = 0.26f;
inline constexpr float kShelfEdgeThickness = 0.06f;
inline constexpr float kShelfEdgeGap = 0.03f;
inline constexpr float kShelfEdgeFrontZ = -kShelfDepth / 2 - kShelfEdgeGap - kShelfEdgeThickness / 2;
// Height of the bottom board's middle under a book standing on it (the book's pivot).
inline constexpr float kShelfBoardY = -1.75f;

}  // namespace puzzle_prefabs
