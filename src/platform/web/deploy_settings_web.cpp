/*
 * Bridges the page's fetch result to C++ by polling a global JavaScript object until it reports
 * done, then calling the stored start function. Texts cross as heap copies that the C++ side
 * frees.
 */
#include "platform/web/deploy_settings.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// clang-format off
EM_JS(int, tidyshelf_deploy_settings_state, (), {
    const s = globalThis["tidyshelfDeploySettings"];
    if (!s) return 2;
    return s["done"] ? (s["found"] ? 1 : 2) : 0;
});
EM_JS(char*, tidyshelf_deploy_settings_text, (), {
    const s = globalThis["tidyshelfDeploySettings"];
    return stringToNewUTF8(s && s["text"] ? s["text"] : "");
});
EM_JS(char*, tidyshelf_deploy_settings_error, (), {
    const s = globalThis["tidyshelfDeploySettings"];
    return stringToNewUTF8(s && s["error"] ? s["error"] : "");
});
// clang-format on

void (*gStart)() = nullptr;

std::string Take(char* text) {
    std::string out(text);
    std::free(text);
    return out;
}

void Poll(void*) {
    // State 0 means still fetching, 1 found, 2 settled without a file. A page that lacks the
    // object gives 2, so start still runs.
    if (tidyshelf_deploy_settings_state() == 0) {
        emscripten_async_call(Poll, nullptr, 10);
        return;
    }
    gStart();
}

}  // namespace

namespace platform::web {

void WhenDeploySettingsSettled(void (*start)()) {
    // There is one slot, so a later call replaces a start that is still waiting.
    gStart = start;
    Poll(nullptr);
}

DeploySettingsFetch TakeDeploySettings() {
    DeploySettingsFetch f;
    f.found = tidyshelf_deploy_settings_state() == 1;
    if (f.found) f.text = Take(tidyshelf_deploy_settings_text());
    f.error = Take(tidyshelf_deploy_settings_error());
    return f;
}

}  // namespace platform::web
