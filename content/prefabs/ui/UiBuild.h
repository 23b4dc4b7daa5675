// Small helpers that lay out UI elements on the 1080 x 1920 reference canvas for the
// screen and popup templates. Positions are offsets of the element's centre from its
// parent's centre (y up) unless an anchor is given.
#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/HudLayout.h"

namespace ui_build {

// Art of the screens (content/pictures/UI, drawn by tools/picturegen). The frames are
// nine-slice: cards, buttons and badges of any size share their corners.
inline constexpr const char* kPanel = "UI/panel_9slice";
inline constexpr const char* kButton = "UI/button";
inline constexpr const char* kButtonAlt = "UI/button_alt";
inline constexpr const char* kBadge = "UI/badge";
inline constexpr const char* kSwitchTrack = "UI/switch_track";
inline constexpr const char* kSwitchKnob = "UI/switch_knob";
inline constexpr const char* kMarkOn = "UI/mark_on";
inline constexpr const char* kMarkOff = "UI/mark_off";
inline constexpr const char* kIconSettings = "UI/icon_settings";
inline constexpr const char* kIconPause = "UI/icon_pause";
inline constexpr const char* kIconUndo = "UI/icon_undo";
inline constexpr const char* kCheck = "UI/check";
inline constexpr const char* kClose = "UI/close";
inline constexpr const char* kLock = "UI/lock";
inline constexpr const char* kCoin = "UI/coin";
inline constexpr const char* kStarEmpty = "UI/star_empty";
inline constexpr const char* kStarFilled = "UI/star_filled";
inline constexpr const char* kBarBack = "UI/bar_back";
inline constexpr const char* kBarFill = "UI/bar_fill";

// The smallest control: 44 CSS px on a 360 px wide phone (3 canvas units a pixel), with room.
inline constexpr float kMinTouch = 140;
inline constexpr engine::Vec2 kCloseButtonSize{kMinTouch, kMinTouch};

inline constexpr engine::Color kInk{0.16f, 0.12f, 0.10f, 1};
inline constexpr engine::Color kPaper{1, 1, 1, 1};
inline constexpr engine::Color kGold{1, 0.87f, 0.52f, 1};  // the logo's letters, coin figures on dark frames
inline constexpr engine::Color kDim{0, 0, 0, 0.6f};
// The switch's track: grey when off, the primary button's green when on.
inline constexpr engine::Color kSwitchOff{0.62f, 0.64f, 0.68f, 1};
inline constexpr engine::Color kSwitchOn{0.26f, 0.63f, 0.28f, 1};

engine::Object* Rect(engine::World& w, engine::Object* parent, const std::string& name, engine::Vec2 pos,
                     engine::Vec2 size);
// Fills the parent.
engine::Object* Full(engine::World& w, engine::Object* parent, const std::string& name);
engine::ui::Image* AddImage(engine::Object* o, const std::string& sprite,
                            engine::Color color = engine::Color::White(), bool raycast = true);
engine::ui::Image* Picture(engine::World& w, engine::Object* parent, const std::string& name,
                           const std::string& sprite, engine::Vec2 pos, engine::Vec2 size,
                           engine::Color color = engine::Color::White());
engine::ui::Text* Label(engine::World& w, engine::Object* parent, const std::string& name,
                        const std::string& text, int fontSize, engine::Vec2 pos, engine::Vec2 size,
                        engine::Color color = kInk);
// A button with a sprite and a centred caption; `onClick` is bound as its handler.
engine::ui::Button* MakeButton(engine::World& w, engine::Object* parent, const std::string& name,
                               const std::string& caption, engine::Vec2 pos, engine::Vec2 size,
                               std::function<void()> onClick, const std::string& sprite = kButton);
// A button showing an icon (one of the kIcon pictures) on its frame.
engine::ui::Button* MakeIconButton(engine::World& w, engine::Object* parent, const std::string& name,
                                   const std::string& icon, engine::Vec2 pos, engine::Vec2 size,
                                   std::function<void()> onClick, const std::string& frame = kButtonAlt);
// A toggle authored off, drawn as a switch beside its caption: the child "Box" is the
// off look (grey track, knob at the left, a ring mark), its child "Check" the on look laid
// over it (green track, knob at the right, a bar mark), shown while the toggle is on.
engine::ui::Toggle* MakeToggle(engine::World& w, engine::Object* parent, const std::string& name,
                               const std::string& caption, engine::Vec2 pos);
engine::Object* CheckOf(engine::ui::Toggle* toggle);

// A full-width strip along the top of the safe area, kTopBarHeight tall; children are
// placed from its centre. The play face's controls live in it, clear of the board.
engine::Object* TopBand(engine::World& w, engine::Object* parent, const std::string& name);
// Row centres within the top band (the controls' row of 150-unit buttons, then the star
// bar's), and the columns of the controls' row from the outside in.
inline constexpr float kControlsRowY = hud_layout::kTopBarHeight / 2 - 95;
inline constexpr float kStarRowY = hud_layout::kTopBarHeight / 2 - 255;
inline constexpr float kRightColumnX = 455;
inline constexpr float kInnerColumnX = 290;
inline constexpr float kTimerWidth = 400;
// The title face's row on the banner strip: START in the middle, STAGES and SHOP beside it
// (children of START, placed from its centre).
inline constexpr engine::Vec2 kStartSize{380, 230};
inline constexpr engine::Vec2 kTitleSideSize{290, 150};
inline constexpr float kTitleSideX = (kStartSize.x + kTitleSideSize.x) / 2 + 30;

// Builds a template's tree with the root inactive, so that its components wake once
// their references are set, as an authored template's would.
engine::Object* Template(engine::World& w, engine::Object* parent, const std::string& name,
                         const std::function<void(engine::Object* root)>& build);

}  // namespace ui_build
