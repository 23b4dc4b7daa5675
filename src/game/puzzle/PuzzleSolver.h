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
// Strategy: the first row that is not yet complete gets the first drag of a shortest
// solution of that row (game/puzzle/ShelfSearch); rows are independent, so following the
// hints solves the board in the fewest drags. A row's solution is kept per world, so the
// next hint after a followed one costs nothing. A caller on a frame budget plans with
// PlanNextDragWithin, a slice of the row search per frame, until the plan is ready. The
// press is on the run's first book; the release is planned where the drag reads the
// finger (the plane the run moves in, from where the press grabbed the run) and puts the
// run's left edge half a book past its target slot's edge in the move's direction: the
// middle of the window in which the row settles the run there. A board whose rows are all
// complete but not yet judged gets a tap (press and release on one book), which judges it.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "game/puzzle/ShelfSearch.h"

class InGameManager;

class PuzzleSolver {
  public:
    struct DragPlan {
        engine::Vec2 press;    // screen point on the book to pick up
        engine::Vec2 release;  // screen point where the pointer ends (equal to press for a tap)
        int line = 0;          // row of the drag
        int fromSlot = 0;      // first slot of the run picked up
        int runLength = 0;
        int toSlot = 0;    // slot of the run's first book once dropped
        bool tap = false;  // the board is complete and only needs judging
    };

    struct PlanProgress {
        bool ready = false;
        std::optional<DragPlan> plan;  // once ready: what PlanNextDrag gives
    };
    // Row search nodes a frame may spend on a plan: under a millisecond natively and in a
    // desktop browser, a few on a phone. Most rows need one slice; the hardest twelve-book
    // row dealt in the benchmark takes about thirty.
    static constexpr long kNodesPerFrame = 3000;

    // Nothing when the board is won (or there is no board). Searches as long as it takes.
    static std::optional<DragPlan> PlanNextDrag(const InGameManager& board);
    // Works on the plan for at most `nodes` row search nodes; a later call on the same board
    // carries on where this one stopped.
    static PlanProgress PlanNextDragWithin(const InGameManager& board, long nodes);
    // The pointer's drag that makes `move` on row `line`: nothing for a move that goes nowhere.
    static std::optional<DragPlan> PlanDrag(const InGameManager& board, int line,
                                            const shelf_search::RowMove& move);
    // `steps` pointer positions from just after the press up to the release, evenly spaced.
    static std::vector<engine::Vec2> DragPath(const DragPlan& plan, int steps);
    // Whether every group of the row stands complete (any group order).
    static bool RowComplete(const InGameManager& board, int line);
    // The row's identities, slot by slot.
    static std::vector<int> RowIds(const InGameManager& board, int line);
    // A shortest solution of the row as it stands (kept for the next call on the same row).
    static std::vector<shelf_search::RowMove> RowSolution(const InGameManager& board, int line);
};
