// The stage map's model: which stages the player has reached, their best stars, the next
// stage, and the replay of a reached stage.
//
//   for (const progress::StageMap::Entry& e : progress::StageMap::Entries(stageCount)) ...
//   progress::StageMap::BeginReplay(3);   // the board is rebuilt for stage index 3
//
// Reached stages are those up to the shown number the player has got to (all of them once
// the authored order has run out). The next stage is the one the player plays when not
// replaying. A replay leaves the stored progress alone; its clear returns to the next stage.
#pragma once

#include <vector>

namespace progress {

class StageMap {
  public:
    struct Entry {
        int stage = 0;  // index in the stage table; the map shows it + 1
        int stars = 0;  // best so far
        bool reached = false;
        bool next = false;
    };

    static std::vector<Entry> Entries(int stageCount);
    static int ReachedCount(int stageCount);
    // The stage the player plays when not replaying.
    static int NextStage();
    // False (and nothing changes) for a stage not reached. Choosing the next stage ends any
    // replay instead.
    static bool BeginReplay(int stage, int stageCount);
    // Back to the next stage without a clear (the player went home from a replay).
    static void EndReplay();
};

}  // namespace progress
