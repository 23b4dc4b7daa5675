// Number texts the screens show.
#pragma once

#include <string>

namespace ui_format {

// Whole seconds, rounded half away from zero; a value that rounds to zero shows "0".
std::string Rounded(float value);
// The shortest decimal text that reads back as the same float: 120 -> "120", 42.6 -> "42.6".
std::string Shortest(float value);

}  // namespace ui_format
