// Build and developer settings: per-build values, hosts, ids and secrets.
//
// Read from content/data/settings/*.json (one file per section, development values),
// then patched by the JSON file named in TIDYSHELF_SETTINGS (real values, never
// committed). Keys are dotted paths: Settings::Text("ads.logServer.devHost").
// Values are never logged by this class; callers must not log secrets either.
// Each World loads its own copy on first use, so tests can patch freely.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace common {

class Settings {
  public:
    static const nlohmann::ordered_json& Root();
    static const nlohmann::ordered_json& Get(const std::string& dottedKey);  // null json when missing
    static std::string Text(const std::string& dottedKey, const std::string& defaultValue = "");
    static int Int(const std::string& dottedKey, int defaultValue = 0);
    static double Double(const std::string& dottedKey, double defaultValue = 0);
    static bool Bool(const std::string& dottedKey, bool defaultValue = false);
    // Empty when every file parsed; otherwise one message naming the file and the fault.
    static const std::string& LoadError();
    // Deep-merges a patch into the current world's settings (tests, tools).
    static void Patch(const nlohmann::ordered_json& patch);
};

}  // namespace common
