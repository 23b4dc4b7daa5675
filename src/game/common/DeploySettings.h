// Settings an operator puts beside a built site (settings.json next to the web page) to
// point it at their servers without rebuilding: merged over the built-in values at start,
// before anything reads them.
//
//   common::DeploySettings::Merge(text, "settings.json");
//
// The file must be one JSON object whose members are sections the built-in settings have
// ("ads", "services", ...); anything else refuses the whole file with one error line that
// names it and the fault, and the built-in values stay. A value of the wrong type is
// reported when it is read, naming the file and the key, and the built-in default is used.
#pragma once

#include <string>
#include <string_view>

namespace common::DeploySettings {

bool Merge(std::string_view text, const std::string& source);

}  // namespace common::DeploySettings
