// The screens' view of the puzzle: the current stage record and the board operations
// the result popups use. One place to follow when the puzzle's interface moves.
#pragma once

#include "game/puzzle/BoardFit.h"
#include "game/puzzle/StageData.h"

namespace stage_access {

// Entry curStageNum of the stage table, or nullptr while there is none.
const StageData* CurrentStage();
int StageCount();
float ClearTime();
// Stars held with `remaining` seconds on the current stage (0 to 3).
int StarsFor(float remaining);
int StarsFor(const StageData& stage, float remaining);
void RebuildBoard();
// Frames the board for the face the screen shows (see CreateMap::ShowFace).
void FrameBoardFor(board_fit::Face face, bool glide);
bool CheckEnableAD();
// Re-arms the stage-clear detection.
void ReArmClear();

}  // namespace stage_access
