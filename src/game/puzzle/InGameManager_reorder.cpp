// Row reordering while a run is held: at most one insertion jump per frame, always to a
// run boundary, so a stretch already in order is never split. The board decides the jump;
// this tells the player (a haptic tick, "BookNext") and lets the row's books glide.
#include "engine/core/log.h"
#include "game/puzzle/InGameManager.h"

namespace {

const char* JumpLine(BoardState::JumpKind kind) {
    switch (kind) {
        case BoardState::JumpKind::Front:
            return "처음";  // log only
        case BoardState::JumpKind::End:
            return "끝";  // log only
        case BoardState::JumpKind::Left:
            return "좌측 이동";  // log only
        case BoardState::JumpKind::Right:
            return "우측 이동";  // log only
    }
    return "";
}

}  // namespace

void InGameManager::Reorder() {
    if (!board_.held) return;
    const int line = board_.held->line;
    const auto jump =
        board_.NextJump(heldLeftCentre_, heldRightCentre_, SlotPosition(line, 0).x, BookWidth());
    if (jump) {
        engine::Log::Info(JumpLine(jump->kind));
        board_.MoveHeld(jump->first);
        Vibrate();
    }
    MoveBookDraw();
}
