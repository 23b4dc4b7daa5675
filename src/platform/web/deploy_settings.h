// The settings file an operator puts beside the page (settings.json), which the page's
// web/js/deploy_settings.js fetches while the game downloads.
//
//   platform::web::WhenDeploySettingsSettled(&Start);     // from main(): Start runs once fetched
//   platform::web::DeploySettingsFetch f = platform::web::TakeDeploySettings();
//   if (f.found) common::DeploySettings::Merge(f.text, "settings.json");
#pragma once

#include <string>

namespace platform::web {

struct DeploySettingsFetch {
    bool found = false;  // the page has a settings.json
    std::string text;
    std::string error;  // why it could not be fetched ("" when it is absent or arrived)
};

// Runs `start` at once when the fetch has settled, else as soon as it has (main() may
// return meanwhile: the runtime stays alive).
void WhenDeploySettingsSettled(void (*start)());
DeploySettingsFetch TakeDeploySettings();

}  // namespace platform::web
