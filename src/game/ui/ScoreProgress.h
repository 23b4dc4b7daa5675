// The star progress bar of the play face: star icons by remaining time, the bar's fill,
// the highlight pulse of the last band, and the add-time control with its stored budget.
//
// Bands (t = remaining seconds): t >= star3Time: 3; star2Time < t <= star3Time: 2;
// star1Time < t <= star2Time: 1; otherwise 0.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"

class TimeInfo;
class ToggleEfx;

class ScoreProgress : public engine::Component {
  public:
    engine::Ref<engine::ui::Slider> progressBar;
    engine::Ref<engine::ui::Text> infoSub;
    engine::Ref<engine::ui::Text> addTime;
    engine::Ref<TimeInfo> timeInfo;
    engine::Ref<engine::ui::RectTransform> progressbarRect;
    std::array<engine::Ref<engine::ui::RectTransform>, 3> progressImageRects;
    std::array<engine::Ref<ToggleEfx>, 3> progressImages;
    engine::Ref<engine::ui::Image> progressBarEffect;
    engine::Ref<engine::Object> addTimeNotice;
    engine::Ref<engine::ui::Text> info;               // authored, never written
    engine::Ref<engine::ui::Text> addTimeNoticeText;  // authored, never written

    float maxWidth = 0;
    float posX = 0;
    float maxTime = 180;
    engine::Color savedProgressColor;
    engine::Color progressColor;
    std::array<bool, 3> colorCheck{};
    bool change = false;
    bool isAddTime = false;

    // Seconds one add-time use adds: the argument configured on the control.
    int addTimeSeconds = 10;

    void Start() override;
    void Update() override { Set_ProgressImages(); }

    void Initialize();
    void ResetColor();
    void Set_Progress(float value);
    void Set_ProgressImages();
    void ProgressColorEffect();
    void Click_AddTime(int value);
    // Uses the player may still make now: the stored budget, within the stage's own cap.
    int AddTimeLeft() const;
    void RefreshData(const std::string& data);

    // The remaining time as the bar shows it: the whole seconds of the timer label.
    static float ShownSeconds(float remaining);

    // The stage number on the badge, on one line: as large as the badge's width allows, at
    // most the authored size.
    static constexpr int kBadgeFontSize = 56;
    static constexpr int kBadgeMinFontSize = 36;
    void Set_StageBadge(int shownNumber);

  private:
    int usedThisPlay_ = 0;  // add-time uses since the stage's clock was last full
    void ShowAddTimeLeft();
    void SetIcons(bool lit0, bool lit1, bool lit2);
    void ShowHint(bool on);
};
