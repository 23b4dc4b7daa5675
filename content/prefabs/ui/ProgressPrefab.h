// The progress controls' part of the in-game screen template.
#pragma once

#include "engine/core/object.h"
#include "engine/core/world.h"

class InGameUI;
class PopupSuccess;

namespace progress_prefab {

// Undo and hint on the play face, restart in the pause panel, the map button and panel on
// the title face, the tutorial line and the hand on top. Built after the screen's panels.
void BuildControls(engine::World& w, engine::Object* root, InGameUI* ui);

// The "Claim xN" control under the success popup's multiplier strip.
void AddClaim(engine::World& w, engine::Object* card, PopupSuccess* popup, engine::Object* strip);

}  // namespace progress_prefab
