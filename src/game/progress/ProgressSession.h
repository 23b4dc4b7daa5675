// What the progress features remember for the running application only: a stage replayed
// from the map (and the stage to return to afterwards) and the reward multiplier claimed
// on the success popup. Nothing here is stored; a restart begins at the stored stage.
//
//   auto* session = progress::ProgressSession::instance();
//   session->BeginReplay(status->curStageNum, 3);   // play index 3, come back afterwards
#pragma once

#include <optional>

#include "engine/core/component.h"

namespace progress {

class ProgressSession : public engine::Component {
  public:
    static ProgressSession* instance();

    // The stage index played before the replay began, while one runs.
    std::optional<int> replayReturnStage;
    // Times the stage reward counts; set by a claimed multiplier, back to 1 by each clear.
    int rewardMultiplier = 1;

    bool replaying() const { return replayReturnStage.has_value(); }
};

}  // namespace progress
