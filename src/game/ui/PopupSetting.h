// The settings dialog: effects, vibration and music toggles (on = muted or off), the
// privacy link and a label with the client version and the user id.
#pragma once

#include "engine/core/ref.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"
#include "game/ui/Popup.h"

class PopupSetting : public Popup {
  public:
    static PopupImportant Important() { return {"PopupSetting", "Prefabs/Popup/PopupSetting"}; }

    engine::Ref<engine::ui::Toggle> sfx;
    engine::Ref<engine::ui::Toggle> vibration;
    engine::Ref<engine::ui::Toggle> bgm;
    engine::Ref<engine::ui::Text> userID;

    void init();
    void Initialize();
    void Click_SFX(bool value);
    void Click_Vibration(bool value);
    void Click_BGM(bool value);
    void Click_Policy();

    static std::string VersionText(const std::string& clientVersion, long long userId);

  private:
    bool connected_ = false;
};
