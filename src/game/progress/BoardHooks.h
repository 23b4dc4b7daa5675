// What the progress features hear from the puzzle's pointer handling: a run lifted and a
// run dropped. The puzzle calls these and knows nothing else about undo, hints or the
// tutorial.
#pragma once

class InGameManager;

namespace progress::board_hooks {

void PickedUp(const InGameManager& board);
void Dropped(const InGameManager& board);

}  // namespace progress::board_hooks
