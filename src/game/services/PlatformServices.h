// Platform services the game drives from its state: the notification permission is asked
// for on the first stage clear (a moment the player has just touched the screen, so the
// browser may show its prompt), and the screen is kept on during play only.
//
//   common::PlatformServices::instance();   // once, at start-up
#pragma once

#include "engine/core/component.h"

namespace common {

class PlatformServices : public engine::Component {
  public:
    static constexpr const char* kNotificationPermission = "android.permission.POST_NOTIFICATIONS";

    static PlatformServices* instance();

    void Start() override;
    void Update() override;

  private:
    void OnGameFinish(const std::string& result);
};

}  // namespace common
