// An alert of the device plugin as the player meets it over a stage in play: the dialog
// shows the caller's words, the button pressed is the answer the caller gets in the frame
// after the press, however long the player took, and nothing under the dialog reacts.
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "engine/ui/alert_dialog.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "game/native/HalvornNativeExtension.h"
#include "game/native/HalvornResponseHandler.h"
#include "screen_fixture.h"
#include "sdk/device/DeviceAlert.h"

using engine::ui::AlertDialog;
using screen_test::kDt;
using screen_test::Screen;

namespace {

// A live control in a corner of the screen, beside the dialog's panel, on a canvas of its own.
void ControlBeside(engine::World& w, std::function<void()> onClick) {
    engine::Object* canvas = w.CreateObject("BesideCanvas");
    canvas->AddComponent<engine::ui::Canvas>();
    canvas->AddComponent<engine::ui::RectTransform>()->Stretch();
    engine::Object* o = w.CreateObject("Beside", canvas);
    auto* rt = o->AddComponent<engine::ui::RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->pivot = {0, 0};
    rt->sizeDelta = {200, 200};
    o->AddComponent<engine::ui::Image>();
    o->AddComponent<engine::ui::Button>()->AddListener(std::move(onClick));
}

struct InGameAlert : ::testing::Test {
    Screen s;
    std::optional<std::pair<bool, bool>> answer;  // (success, isOk) as the caller got it

    InGameAlert() {
        sdk::device::ShowAlertsInGame(s.world);
        HalvornNativeExtension::Instance()->Initialize(nullptr, "com.tidyshelf.game.MainActivity",
                                                       HvnEnums::EPlatformType::Android);
        s.world.Tick(kDt);
        s.StartPlaying();
    }
    void Ask(const std::string& okay, const std::string& cancel) {
        HalvornNativeExtension::Instance()->ShowAlert(
            [this](bool ok, bool isOk) {
                answer = {ok, isOk};
            },
            "Leave the stage?", "Your shelf stays as it is.", okay, cancel);
        s.world.Tick(kDt);
    }
    engine::Object* Control(const char* name) {
        AlertDialog* d = AlertDialog::Top(s.world);
        return d ? d->object().Find("Panel/" + std::string(name)) : nullptr;
    }
    std::string Label(const char* name) {
        engine::Object* o = Control(name);
        auto* t = o ? o->GetComponentInChildren<engine::ui::Text>() : nullptr;
        return t ? t->text : "";
    }
    engine::Vec2 ScreenPointOf(engine::Object* o) {
        engine::Rect r = o->GetComponent<engine::ui::RectTransform>()->CanvasRect();
        return s.world.ui().CanvasToScreen({r.x + r.width / 2, r.y + r.height / 2});
    }
    engine::Vec2 ScreenPointOfFirstBook() {
        const book* b = s.manager->BookAt(0, 0);
        engine::Vec3 p =
            s.manager->mainCamera->WorldToScreenPoint(b->object().TransformPoint({0.5f, 0.5f, -1.2f}));
        return {p.x, p.y};
    }
    // A press and a release on their own frames, as a finger's tap arrives.
    void TapAt(engine::Vec2 p) {
        s.world.input().PushDown(p);
        s.world.Tick(kDt);
        s.world.input().PushUp(p);
        s.world.Tick(kDt);
    }
};

TEST_F(InGameAlert, ThePressedButtonIsTheAnswerAndReachesTheCallerInTheNextFrame) {
    struct Case {
        const char* button;
        std::pair<bool, bool> answer;
    };
    for (const Case& c : {Case{"Okay", {true, true}}, Case{"Cancel", {true, false}}}) {
        SCOPED_TRACE(c.button);
        answer.reset();
        Ask("Leave", "Stay");
        ASSERT_TRUE(AlertDialog::Top(s.world));
        EXPECT_EQ(Label("Okay"), "Leave");
        EXPECT_EQ(Label("Cancel"), "Stay");
        // The player reads for longer than any request to the plugin may take otherwise.
        s.Seconds(30);
        EXPECT_FALSE(answer);
        ASSERT_TRUE(AlertDialog::Top(s.world));

        s.world.input().PushDown(ScreenPointOf(Control(c.button)));
        s.world.Tick(kDt);
        s.world.input().PushUp(ScreenPointOf(Control(c.button)));
        s.world.Tick(kDt);
        EXPECT_FALSE(answer) << "answered inside the frame of the press";
        s.world.Tick(kDt);
        EXPECT_EQ(answer, c.answer);
        EXPECT_FALSE(AlertDialog::Top(s.world));
        EXPECT_TRUE(HalvornResponseHandler::Instance()->IsReady());
    }
}

// The stage holds still under the question, as under a phone's own dialog: a run in the
// hand goes back, the clock stops, and play comes back through the count-down.
TEST_F(InGameAlert, NothingUnderTheDialogReactsAndPlayComesBackAfterIt) {
    s.world.input().PushDown(ScreenPointOfFirstBook());
    s.world.Tick(kDt);
    ASSERT_TRUE(s.manager->HeldBook());
    Ask("", "");
    EXPECT_EQ(Label("Okay"), "확인");  // the confirming button always has a label
    EXPECT_FALSE(Control("Cancel"));
    s.world.Tick(kDt);
    EXPECT_FALSE(s.manager->HeldBook()) << "the held run stayed in the hand";
    s.world.input().PushUp(ScreenPointOfFirstBook());
    s.world.Tick(kDt);
    const float left = s.status->playTime;

    TapAt(ScreenPointOfFirstBook());
    EXPECT_FALSE(s.manager->HeldBook()) << "a book was lifted through the dialog";
    TapAt(ScreenPointOf(s.ui->pauseBtn.get()));
    EXPECT_FALSE(s.ui->ingamePausePanel->activeSelf()) << "the pause control took a press through the dialog";
    int clicks = 0;
    ControlBeside(s.world, [&] { ++clicks; });
    TapAt(ScreenPointOf(s.world.Find("Beside")));
    EXPECT_EQ(clicks, 0) << "a control beside the dialog took a press through its veil";
    s.Seconds(5);
    EXPECT_EQ(s.status->playTime, left);
    EXPECT_FALSE(answer);

    TapAt(ScreenPointOf(Control("Okay")));
    s.world.Tick(kDt);
    EXPECT_EQ(answer, std::make_pair(true, true));
    s.Until([&] { return s.state() == common::GameState::PLAY; }, 5);
    ASSERT_EQ(s.state(), common::GameState::PLAY);
    s.world.input().PushDown(ScreenPointOfFirstBook());
    s.world.Tick(kDt);
    EXPECT_TRUE(s.manager->HeldBook()) << "the board stays deaf after the dialog closed";
}

// The back key belongs to an open dialog: it cancels where there is a cancel button and
// otherwise does nothing (the question stays until it is answered).
TEST_F(InGameAlert, TheBackKeyCancelsOrWaitsAndNeverReachesTheGame) {
    Ask("OK", "");
    EXPECT_TRUE(AlertDialog::PressBack(s.world));
    s.world.Run(2, kDt);
    EXPECT_FALSE(answer);
    ASSERT_TRUE(AlertDialog::Top(s.world));
    TapAt(ScreenPointOf(Control("Okay")));
    s.world.Tick(kDt);
    EXPECT_EQ(answer, std::make_pair(true, true));

    answer.reset();
    Ask("OK", "Cancel");
    EXPECT_TRUE(AlertDialog::PressBack(s.world));
    s.world.Run(2, kDt);
    EXPECT_EQ(answer, std::make_pair(true, false));
    EXPECT_FALSE(AlertDialog::PressBack(s.world)) << "no dialog: the key is the game's";
}

// The panel grows a line for each line of the message, blank ones too; a closing line
// break adds none.
TEST(AlertDialogLayout, ThePanelGrowsByTheMessagesLines) {
    engine::test::HeadlessWorld world;
    auto panelHeight = [&world](const std::string& message) {
        AlertDialog* d = AlertDialog::Show(world, {"Title", message, "OK", ""}, [](int) {});
        world.Tick(kDt);
        const float h = d->object().Find("Panel")->GetComponent<engine::ui::RectTransform>()->sizeDelta.y;
        d->Answer(AlertDialog::kOkay);
        world.Tick(kDt);
        return h;
    };
    const float one = panelHeight("one");
    const float line = panelHeight("one\ntwo") - one;
    EXPECT_GT(line, 0);
    EXPECT_FLOAT_EQ(panelHeight("one\n"), one);
    EXPECT_FLOAT_EQ(panelHeight("one\n\nthree"), one + 2 * line);
}

}  // namespace
