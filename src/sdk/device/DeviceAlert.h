// Front ends that draw the game put the device plugin's alerts on the screen as the game's
// own dialog (engine::ui::AlertDialog) over whatever is showing, and answer with the button
// the player presses. Without this the plugin writes the alert to the log and confirms.
#pragma once

namespace engine {
class World;
}

namespace sdk::device {

void ShowAlertsInGame(engine::World& world);

}  // namespace sdk::device
