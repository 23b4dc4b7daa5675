// The in-game screen: title face, play face, banners, pause and settings panels.
// Draw order (first child lowest): fade overlay, title face, play face, banners, the
// pause dimmer and panels, and the touch blocker on top of the screen (popups are a
// separate layer above it).
#include "content/prefabs/ui/ProgressPrefab.h"
#include "content/prefabs/ui/UiBuild.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pop_in.h"
#include "engine/ui/pulse.h"
#include "game/common/Settings.h"
#include "game/ui/AwayPause.h"
#include "game/ui/CountDownEfx.h"
#include "game/ui/FadeEfx.h"
#include "game/ui/HudLayout.h"
#include "game/ui/InGameUI.h"
#include "game/ui/SafeAreaBand.h"
#include "game/ui/ScoreProgress.h"
#include "game/ui/TimeInfo.h"
#include "game/ui/ToggleEfx.h"

namespace {

using engine::Object;
using engine::World;
using namespace ui_build;

constexpr float kFinishBannerDelay = 0.3f;  // seconds of a win's confetti before "Good Job!!"

void BuildFade(World& w, Object* root, InGameUI* ui) {
    Object* o = Full(w, root, "FadeOverlay");
    // Its picture lets the shelf show through the title face; the fade still runs 1 to 0.
    auto* img = AddImage(o, "UI/title_veil", engine::Color::White(), false);
    auto* fade = o->AddComponent<FadeEfx>();
    fade->image = img;
    ui->fadeEfx = fade;
}

// Music, effects and haptic toggles in a panel; returns the panel.
Object* OptionsPanel(World& w, Object* root, const std::string& name, const std::string& title,
                     engine::Vec2 size, engine::Ref<engine::ui::Toggle>* toggles,
                     engine::Ref<Object>* checks) {
    Object* panel = Rect(w, root, name, {0, 0}, size);
    AddImage(panel, kPanel);
    Label(w, panel, "Title", title, 80, {0, size.y / 2 - 110}, {size.x - 80, 120});
    const char* captions[3] = {"Mute music", "Mute effects", "Vibration off"};
    const char* names[3] = {"BGM", "SFX", "Haptic"};
    for (int i = 0; i < 3; ++i) {
        auto* t = MakeToggle(w, panel, names[i], captions[i], {0, size.y / 2 - 280 - 150.0f * i});
        toggles[i] = t;
        checks[i] = CheckOf(t);
    }
    return panel;
}

constexpr engine::Vec2 kLogoSize{1040, 230};

// The start control breathes inside its hit rectangle, so a finger aims at a still target
// and the controls hung beside it (the stage map, the shop) keep their size. It stands on
// the banner strip, inside the safe area.
void BuildStartControl(World& w, Object* root, InGameUI* ui) {
    Object* start = Rect(w, root, "GameStart", {0, 0}, kStartSize);
    start->GetComponent<engine::ui::RectTransform>()->SetAnchors({0.5f, 0}, {0.5f, 0});
    auto* band = start->AddComponent<SafeAreaBand>();
    band->edge = SafeAreaBand::Edge::Bottom;
    band->margin = hud_layout::kTitleControlsTop - kStartSize.y / 2;
    AddImage(start, "", engine::Color{1, 1, 1, 0.01f});
    start->AddComponent<engine::ui::Button>()->AddListener([ui] { ui->Click_GameStart(); });
    Object* face = Rect(w, start, "Face", {0, 0}, kStartSize);
    AddImage(face, kButton, engine::Color::White(), false);
    Label(w, face, "Text", "START", 84, {0, 30}, {kStartSize.x - 40, 110}, kPaper);
    ui->titleStageText = Label(w, face, "Stage", "Stage 1", 50, {0, -52}, {kStartSize.x - 40, 70},
                               engine::Color{1, 0.95f, 0.8f, 1});
    ui->gameStart = start;
    ui->startPulse = face->AddComponent<engine::ui::Pulse>();
}

// The logo under the top band's row of controls and the controls on the banner strip:
// the shelf is framed between them (hud_layout's title bands).
void BuildTitleFace(World& w, Object* root, InGameUI* ui) {
    Object* band = TopBand(w, root, "TitleTopBar");
    const float logoY = hud_layout::kTopBarHeight / 2 - (hud_layout::kTitleLogoBottom - kLogoSize.y / 2);
    Object* logo = Rect(w, band, "TitleName", {0, logoY}, kLogoSize);
    // A soft dark copy under the letters lifts the logo off the veil.
    Label(w, logo, "Shadow", "Tidy Shelf", 160, {0, -10}, kLogoSize, engine::Color{0, 0, 0, 0.35f});
    auto* title = Label(w, logo, "Text", "Tidy Shelf", 160, {0, 0}, kLogoSize, kGold);
    title->outline = kInk;
    ui->titleName = logo;
    BuildStartControl(w, root, ui);
    ui->settingBtn = &MakeIconButton(w, band, "SettingBtn", kIconSettings, {kRightColumnX, kControlsRowY},
                                     {150, 150}, [ui] { ui->Click_Setting(true); })
                          ->object();
    MakeButton(
        w, &*ui->gameStart, "ShopBtn", "SHOP", {kTitleSideX, 0}, kTitleSideSize,
        [ui] { ui->Click_Inventory(); }, kButtonAlt);
}

// Every control of the play face sits in the top band, clear of the board below it.
void BuildPlayFace(World& w, Object* screen, InGameUI* ui) {
    Object* root = TopBand(w, screen, "PlayTopBar");
    // Timer label with its flash.
    Object* timer = Rect(w, root, "TimeInfo", {0, kControlsRowY}, {kTimerWidth, 110});
    auto* timeInfo = timer->AddComponent<TimeInfo>();
    timeInfo->effect =
        &Picture(w, timer, "Effect", "", {0, 0}, {kTimerWidth, 110}, engine::Color{1, 0.9f, 0.3f, 0.5f})
             ->object();
    timeInfo->timeText = Label(w, timer, "TimeText", "Time : 0", 64, {0, 0}, {kTimerWidth, 110});
    ui->timeInfo = timeInfo;

    // Star bar: slider over the bar art, three markers with star icons, stage number.
    Object* barRoot = Rect(w, root, "ProgressUI", {0, kStarRowY}, {900, 120});
    auto* progress = barRoot->AddComponent<ScoreProgress>();
    progress->addTimeSeconds = common::Settings::Int("ui.addTimeSeconds", 10);
    // Markers sit at threshold / clearTime of the bar's width from its left end.
    Object* bar = Rect(w, barRoot, "ProgressBar", {0, 0}, {680, 48});
    AddImage(bar, kBarBack, engine::Color::White(), false);
    Object* fill = Full(w, bar, "Fill");
    auto* fillImg = AddImage(fill, kBarFill, engine::Color{0.35f, 0.8f, 0.45f, 1}, false);
    auto* slider = bar->AddComponent<engine::ui::Slider>();
    slider->interactable = false;
    slider->fillRect = fill;
    progress->progressBar = slider;
    progress->progressBarEffect = fillImg;
    progress->progressbarRect = bar->GetComponent<engine::ui::RectTransform>();
    for (int k = 0; k < 3; ++k) {
        Object* marker = Rect(w, bar, "Marker" + std::to_string(k + 1), {0, 50}, {80, 80});
        marker->GetComponent<engine::ui::RectTransform>()->SetAnchors({0, 0.5f}, {0, 0.5f});
        progress->progressImageRects[static_cast<size_t>(k)] =
            marker->GetComponent<engine::ui::RectTransform>();
        auto* icon = marker->AddComponent<ToggleEfx>();
        icon->offImage = &Picture(w, marker, "Off", kStarEmpty, {0, 0}, {80, 80})->object();
        icon->onImage = &Picture(w, marker, "On", kStarFilled, {0, 0}, {80, 80})->object();
        // No dimming layer: an untextured one drew a dark square over each lost star.
        progress->progressImages[static_cast<size_t>(k)] = icon;
    }
    Picture(w, barRoot, "StageBadge", kBadge, {-410, 0}, {110, 110});
    // One line inside the badge's ring: the number shrinks from four digits on.
    progress->infoSub =
        Label(w, barRoot, "InfoSub", "1", ScoreProgress::kBadgeFontSize, {-410, 0}, {102, 70}, kPaper);
    progress->info = Label(w, barRoot, "Info", "", 30, {-410, -80}, {160, 40});
    progress->timeInfo = timeInfo;
    ui->progressUI = progress;

    // Add-time control with its use count, and the hint that points to it (over the star
    // bar's right end, whose stars are gone by the time it shows).
    Object* addTime = Rect(w, root, "AddTimeBtn", {kRightColumnX, kControlsRowY}, {150, 150});
    AddImage(addTime, kButton);
    auto* addButton = addTime->AddComponent<engine::ui::Button>();
    addButton->AddListener([progress] { progress->Click_AddTime(progress->addTimeSeconds); });
    Label(w, addTime, "Caption", "+" + std::to_string(progress->addTimeSeconds) + "s", 48, {0, 22}, {160, 80},
          kPaper);
    progress->addTime = Label(w, addTime, "Count", "10", 40, {0, -42}, {160, 50}, kPaper);
    // Right of the star bar, under +10s, in two short lines: the stars stay in sight (the
    // coin balance that lives there steps aside while it shows).
    Object* hint = Rect(w, root, "AddTimeNotice", {kRightColumnX - 10, kStarRowY}, {190, 120});
    AddImage(hint, kPanel, engine::Color{1, 0.95f, 0.7f, 1}, false);
    progress->addTimeNoticeText = Label(w, hint, "Text", "Need more time?", 34, {0, 0}, {170, 110});
    // "Need more" alone nearly fills a line at 34: where the face runs wider it broke in three
    // and the last touched the box's edge.
    progress->addTimeNoticeText->resizeTextForBestFit = true;
    progress->addTimeNoticeText->resizeTextMaxSize = 34;
    progress->addTimeNoticeText->resizeTextMinSize = 28;
    hint->SetActive(false);
    progress->addTimeNotice = hint;
    ui->AddTimeBtn = addTime;

    ui->pauseBtn =
        &MakeIconButton(w, root, "PauseBtn", kIconPause, {-kRightColumnX, kControlsRowY}, {150, 150}, [ui] {
             ui->Click_Pause(true);
         })->object();
    ui->debugPanel = Rect(w, screen, "DebugPanel", {0, -930}, {10, 10});
}

void BuildBanners(World& w, Object* root, InGameUI* ui) {
    Object* info = Rect(w, root, "GameInfoPanel", {0, 200}, {920, 320});
    AddImage(info, kPanel, engine::Color{1, 1, 1, 0.92f}, false);
    ui->gameInfoText = Label(w, info, "GameInfoText", "", 72, {0, 0}, {880, 300});
    ui->gameInfoPanel = info;

    Object* count = Rect(w, root, "TimeCountDown", {0, 200}, {700, 260});
    count->SetLocalScale({2, 2, 1});
    auto* efx = count->AddComponent<CountDownEfx>();
    efx->countText =
        Label(w, count, "CountText", "Ready", 140, {0, 0}, {700, 260}, engine::Color{1, 0.85f, 0.2f, 1});
    efx->countText->outline = kInk;
    count->SetActive(false);  // shown by the notices; each showing restarts its pop-in
    ui->timeCountDown = efx;

    Object* finish = Rect(w, root, "GameFinishPanel", {0, 300}, {1000, 300});
    AddImage(finish, kPanel, engine::Color{1, 1, 1, 0.95f}, false);
    ui->gameFinishText = Label(w, finish, "GameFinishText", "", 120, {0, 0}, {960, 280});
    ui->gameFinishPanel = finish;
    // A won stage's confetti starts first; the banner pops in over it.
    auto* pop = finish->AddComponent<engine::ui::PopIn>();
    pop->startScale = 0;
    pop->delay = kFinishBannerDelay;
}

void BuildPanels(World& w, Object* root, InGameUI* ui) {
    Object* dim = Full(w, root, "DimmedBtn");
    AddImage(dim, "", kDim);
    auto* dimButton = dim->AddComponent<engine::ui::Button>();
    dimButton->AddListener([ui] { ui->Click_SettingDimmed(); });
    ui->dimmedBtn = dimButton;

    engine::Ref<engine::ui::Toggle> t[3];
    engine::Ref<Object> c[3];
    Object* pause = OptionsPanel(w, root, "IngamePausePanel", "Paused", {860, 1000}, t, c);
    ui->ingameBGM = t[0], ui->ingameSFX = t[1], ui->ingameHaptic = t[2];
    ui->ingameBGMCheck = c[0], ui->ingameSFXCheck = c[1], ui->ingameHapticCheck = c[2];
    MakeButton(w, pause, "Resume", "RESUME", {-190, -380}, {340, 150}, [ui] { ui->Click_Pause(false); });
    MakeButton(
        w, pause, "Home", "HOME", {190, -380}, {340, 150},
        [ui] {
            ui->Click_Pause(false);
            ui->Click_Home();
        },
        kButtonAlt);
    ui->ingamePausePanel = pause;

    Object* settings = OptionsPanel(w, root, "TitlePausePanel", "Settings", {860, 1100}, t, c);
    ui->titleBGM = t[0], ui->titleSFX = t[1], ui->titleHaptic = t[2];
    ui->titleBGMCheck = c[0], ui->titleSFXCheck = c[1], ui->titleHapticCheck = c[2];
    MakeButton(
        w, settings, "Policy", "Privacy policy", {0, -300}, {560, kMinTouch}, [ui] { ui->Click_Policy(); },
        kButtonAlt);
    MakeButton(
        w, settings, "Close", "", {370, 490}, kCloseButtonSize, [ui] { ui->Click_Setting(false); }, kClose);
    ui->titlePausePanel = settings;

    Object* block = Full(w, root, "TouchBlock");
    AddImage(block, "", engine::Color::Clear());
    ui->touchBlock = block;
}

Object* BuildInGameUI(World& w, Object* parent) {
    return Template(w, parent, "InGameUI", [&](Object* root) {
        auto* ui = root->AddComponent<InGameUI>();
        root->AddComponent<AwayPause>();
        BuildFade(w, root, ui);
        BuildTitleFace(w, root, ui);
        BuildPlayFace(w, root, ui);
        BuildBanners(w, root, ui);
        BuildPanels(w, root, ui);
        progress_prefab::BuildControls(w, root, ui);
    });
}

const bool kRegistered = (World::RegisterPrefab("Prefabs/UI/InGameUI", &BuildInGameUI), true);

}  // namespace
