// GuideDemo: a planned drag shown on the live board and never played. The hand presses the
// run's first book, the run lifts and follows the hand along the planned path while the
// row makes room as it would for the player's finger, the hand lets go at the drop point
// and the run settles there; after a moment every book glides back and it starts again.
// The row's room-making is worked out on a copy of the board: the board itself, the undo
// step and the saved stage never see the demonstration, and it is silent.
//
//   GuideDemo demo;
//   demo.Start(*board, plan);                            // the books still stand in their slots
//   GuideDemo::Hand hand = demo.Step(*board, deltaTime); // each frame: where the finger is
//   demo.Stop(*board);                                   // every book back where the board has it
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "game/puzzle/BoardState.h"
#include "game/puzzle/PuzzleSolver.h"

class InGameManager;

namespace progress {

class GuideDemo {
  public:
    // One loop: the hand rests on the book, presses, carries the run, holds at the drop
    // point, lets go, waits, and the books glide back to their slots.
    static constexpr float kRestSeconds = 0.5f;
    static constexpr float kPressSeconds = 0.2f;
    static constexpr float kCarrySeconds = 1.2f;
    static constexpr float kHoldSeconds = 0.25f;
    static constexpr float kShownSeconds = 0.7f;
    static constexpr float kReturnSeconds = 0.3f;
    static constexpr float kLoopSeconds =
        kRestSeconds + kPressSeconds + kCarrySeconds + kHoldSeconds + kShownSeconds + kReturnSeconds;

    struct Hand {
        engine::Vec2 point;  // screen point of the finger tip
        bool pressed = false;
    };

    void Start(const InGameManager& board, const PuzzleSolver::DragPlan& plan);
    Hand Step(InGameManager& board, float dt);
    void Stop(InGameManager& board);
    bool running() const { return running_; }
    // The rows the demonstration was planned on: a board that no longer has them (an undo,
    // a new deal) needs a new plan.
    bool PlannedOn(const InGameManager& board) const;

  private:
    enum class Phase { Rest, Carry, Shown, Back };
    void Lift(InGameManager& board);
    void Carry(InGameManager& board, engine::Vec2 finger);
    void Drop(InGameManager& board);
    void GlideBack(InGameManager& board, float seconds);
    void ShowMarks();

    PuzzleSolver::DragPlan plan_;
    std::vector<BoardState::Row> plannedRows_;
    BoardState shown_;  // the row as the demonstration has it
    float grab_ = 0;    // how far right of the run's left edge the press holds it
    float time_ = 0;
    Phase phase_ = Phase::Rest;
    bool running_ = false;
    std::vector<engine::Ref<engine::Object>> hiddenMarks_;
};

}  // namespace progress
