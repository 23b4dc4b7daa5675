// Numbers that must stay on one line in a fixed box (the stage badge, the coin balance):
// they shrink with their digit count instead of breaking ("12/0").
#pragma once

#include "engine/ui/graphics.h"

namespace one_line_text {

// A digit is at most this many font sizes wide in the game's font.
inline constexpr float kDigitAdvance = 0.70f;

// Sets the text and the largest size from maxSize down at which its digits fit the label's
// width; the renderer measures exactly and may shrink further, never below minSize.
void SetNumber(engine::ui::Text& label, const std::string& digits, int maxSize, int minSize);

}  // namespace one_line_text
