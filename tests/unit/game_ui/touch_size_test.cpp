// Every control a finger must hit is at least 44 x 44 CSS px on a 360 px wide phone: the
// screen's faces and panels, and every popup with its rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/controls.h"
#include "game/ui/PopupFail.h"
#include "game/ui/PopupItemShop.h"
#include "game/ui/PopupNotice.h"
#include "game/ui/PopupSetting.h"
#include "game/ui/PopupSuccess.h"
#include "screen_fixture.h"

using screen_test::Screen;

namespace {

constexpr float kMinCssPx = 44;

// Controls shown under `root`, each with its size in CSS px of a 360 px wide screen.
void Check(Screen& s, engine::Object& root, const std::string& where) {
    const float cssPerCanvas = 360.0f / s.world.ui().canvasSize().x;
    std::vector<engine::ui::Selectable*> controls;
    auto walk = [&](auto& self, engine::Object& o) -> void {
        if (!o.activeInHierarchy()) return;
        if (auto* c = o.GetComponent<engine::ui::Selectable>(); c && c->interactable) controls.push_back(c);
        for (engine::Object* child : o.children()) self(self, *child);
    };
    walk(walk, root);
    for (auto* c : controls) {
        auto* rt = c->object().GetComponent<engine::ui::RectTransform>();
        if (!rt) continue;
        const engine::Rect r = rt->CanvasRect();
        // Full-screen dimmers take a tap anywhere.
        EXPECT_GE(r.width * cssPerCanvas, kMinCssPx - 0.01f) << where << ": " << c->object().name();
        EXPECT_GE(r.height * cssPerCanvas, kMinCssPx - 0.01f) << where << ": " << c->object().name();
    }
}

}  // namespace

TEST(TouchSize, EveryControlIsAFingerWide) {
    Screen s;
    Check(s, s.ui->object(), "title face");
    s.ui->Click_Setting(true);
    s.world.Run(3, screen_test::kDt);
    Check(s, s.ui->object(), "title settings");
    s.ui->Click_Setting(false);
    s.StartPlaying();
    Check(s, s.ui->object(), "play face");
    s.ui->Click_Pause(true);
    s.world.Run(3, screen_test::kDt);
    Check(s, s.ui->object(), "pause panel");
    s.ui->Click_Pause(false);
    s.world.Run(25, screen_test::kDt);

    auto popup = [&](auto* p, const std::string& name) {
        ASSERT_NE(p, nullptr) << name;
        p->init();
        s.world.Run(5, screen_test::kDt);
        Check(s, p->object(), name);
        p->CloseBtnNow(name);
        s.world.Run(2, screen_test::kDt);
    };
    popup(s.popups->PopupCreate<PopupItemShop>(), "PopupItemShop");
    popup(s.popups->PopupCreate<PopupSetting>(), "PopupSetting");
    popup(s.popups->PopupCreate<PopupNotice>(), "PopupNotice");
    popup(s.popups->PopupCreate<PopupFail>(), "PopupFail");
    popup(s.popups->PopupCreate<PopupSuccess>(), "PopupSuccess");
}
