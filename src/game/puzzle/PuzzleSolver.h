// PuzzleSolver: plans the next drag that brings a board closer to won, as a player
// would make it: a press on a book and a release point, both in screen pixels. It only
// reads the board; the caller plays the drag through the pointer.
//
//   while (auto plan = PuzzleSolver::PlanNextDrag(*InGameManager::instance())) {
//       world.input().PushDown(plan->press);  world.Tick(dt);
//       for (Vec2 p : PuzzleSolver::DragPath(*plan, 12)) { world.input().PushMove(p); world.Tick(dt); }
//       world.input().PushUp(plan->release);  world.Tick(dt);
//       world.Run(10, dt);                    // let the row's books glide into their slots
//   }
//
// Strategy, per row that is not yet complete: the row's target order is its groups in
// authored order, numbers ascending. The longest tail of the row that already equals the
// start of that order stays; the run holding the next book of the order is dragged to
// the row's end (one end jump once its last book passes the middle of the last run).
// Every drag lengthens the tail, so a row of n books needs at most n drags. A board
// whose rows are all complete but not yet judged gets a tap (press and release on one
// book), which judges it.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"

class InGameManager;

class PuzzleSolver {
  public:
    struct DragPlan {
        engine::Vec2 press;    // screen point on the book to pick up
        engine::Vec2 release;  // screen point where the pointer ends (equal to press for a tap)
        int line = 0;          // row of the drag
        int fromSlot = 0;      // first slot of the run picked up
        int runLength = 0;
        bool tap = false;  // the board is complete and only needs judging
    };

    // Nothing when the board is won (or there is no board).
    static std::optional<DragPlan> PlanNextDrag(const InGameManager& board);
    // `steps` pointer positions from just after the press up to the release, evenly spaced.
    static std::vector<engine::Vec2> DragPath(const DragPlan& plan, int steps);
    // Whether every group of the row stands complete (any group order).
    static bool RowComplete(const InGameManager& board, int line);
};
