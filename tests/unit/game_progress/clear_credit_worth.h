// What the clear-credit durability test and its child agree on: the stage table's length
// and the level of the stage cleared at each shown number.
#pragma once

namespace clear_credit {

inline constexpr int kStages = 400;
inline int LevelOf(int shownStage) {
    return shownStage % 7;
}

}  // namespace clear_credit
