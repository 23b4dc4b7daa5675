/*
 * Points the device plugin's alert hook at the game's own dialog, passing on the callback that
 * reports the pressed button.
 */
#include "sdk/device/DeviceAlert.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/alert_dialog.h"
#include "sdk/device/DevicePlugin.h"

namespace sdk::device {

void ShowAlertsInGame(engine::World& world) {
    DevicePlugin* plugin = DevicePlugin::Find(world);
    // The plugin must be registered before this call; otherwise no hook is set.
    if (!plugin) return;
    // The hook runs after this function returns, so the world must still exist then.
    engine::World* w = &world;
    plugin->hooks.showAlert = [w](const std::string& title, const std::string& message,
                                  const std::string& okay, const std::string& cancel,
                                  std::function<void(int)> done) {
        engine::Log::Info("[DevicePlugin] ALERT " + title + ": " + message + " [" + okay + "]" +
                          (cancel.empty() ? "" : " [" + cancel + "]") + " shown");
        engine::ui::AlertDialog::Show(*w, {title, message, okay, cancel}, std::move(done));
    };
}

}  // namespace sdk::device
