// Number texts the screens show.
#pragma once

#include <string>

namespace ui_format {

// Whole seconds, rounded half away from zero; a value that rounds to zero shows "0".
std::string Rounded(float value);
// The shortest decimal text that reads back as the same float: 120 -> "120", 42.6 -> "42.6".
std::string Shortest(float value);
// At least three digits with leading zeros: 7 -> "007", 1234 -> "1234".
std::string D3(int value);
// The stage number shown to the player (curShowStageNum + 1) as three digits.
std::string StageD3();

}  // namespace ui_format
