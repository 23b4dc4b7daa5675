// The JSON dialect of the ad log: a reader that keeps every value as text (numbers arrive
// as strings, in the digits they were written with) and a writer that puts no spaces
// around the colon, separates members with ", " and escapes quote, backslash, backspace,
// tab, newline, form feed and carriage return by their short forms and every other byte
// below 0x20 as \u00XX; bytes that are not UTF-8 become U+FFFD, and every other byte is
// copied as it is.
#pragma once

#include <optional>
#include <string>

#include "engine/core/json.h"

namespace HVNGSP {

class AdLogJson {
  public:
    using Node = engine::Json;

    // nullopt when the text is not JSON.
    static std::optional<Node> ParseKeepingText(const std::string& text);
    static std::string Write(const Node& node);
    static std::string Quote(const std::string& text);
};

}  // namespace HVNGSP
