/*
 * Drives a PopupManager with stub popups and checks which popups are open, whether the dimmer is
 * on and where it stands among the root's children. A stub's Important() gives a name and a prefab
 * path; the same path is registered with a builder before main and paired with the name in the
 * manager's template table, so a new stub needs all three entries to match. PopupWorld wires the
 * manager, and the tests read its child order, often in the same frame as the call.
 */
#include <gtest/gtest.h>

#include "engine/core/animator.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupAnimationController.h"
#include "game/ui/PopupManager.h"
#include "ui_fixture.h"

namespace {

struct FirstPopup : Popup {
    static PopupImportant Important() { return {"FirstPopup", "Prefabs/Test/FirstPopup"}; }
};
struct SecondPopup : Popup {
    static PopupImportant Important() { return {"SecondPopup", "Prefabs/Test/SecondPopup"}; }
};
// Stands for an unknown popup: its name is not in Popup_Templates and its path has no registered
// builder.
struct NoTemplatePopup : Popup {
    static PopupImportant Important() { return {"NoTemplatePopup", "Prefabs/Test/None"}; }
};

// Builds the smallest tree that can be closed by animation. The root is called "template", while
// the tests look for the popup's own name, so the name is given after building.
template <class T>
engine::Object* BuildTestPopup(engine::World& w, engine::Object* parent) {
    engine::Object* root = w.CreateObject("template", parent);
    root->AddComponent<engine::ui::RectTransform>()->Stretch();
    auto* popup = root->AddComponent<T>();
    engine::Object* bg = w.CreateObject("Background", root);
    auto* anim = bg->AddComponent<engine::Animator>();
    anim->AddState("CloseAnimation", 0.25f);
    // The event sits at the very end of the 0.25 s state, so the two times have to change
    // together.
    anim->AddEvent("CloseAnimation", 0.25f, "OnAnimationEnd");
    bg->AddComponent<PopupAnimationController>();
    popup->PopupAnimationBackground = bg;
    return root;
}

// Dynamic initialisation runs both registrations before any test starts. The comma operator
// discards their results and yields true.
const bool kRegistered =
    (engine::World::RegisterPrefab("Prefabs/Test/FirstPopup", &BuildTestPopup<FirstPopup>),
     engine::World::RegisterPrefab("Prefabs/Test/SecondPopup", &BuildTestPopup<SecondPopup>), true);

struct PopupWorld : ui_test::UiWorld {
    PopupManager* pm;
    engine::Object* root;
    engine::Object* dimmer;
    PopupWorld() {
        engine::Object* layer = world.CreateObject("PopupManager");
        pm = layer->AddComponent<PopupManager>();
        root = world.CreateObject("PopupRoot", layer);
        dimmer = world.CreateObject("Dimmed", root);
        // The dimmer is a sibling of the popups, so its place in the child list decides what it
        // covers. It starts off, as no popup is open.
        dimmer->SetActive(false);
        pm->PopupRootPos = root;
        pm->Dimmed = dimmer;
        pm->Popup_Templates = {{"FirstPopup", "Prefabs/Test/FirstPopup"},
                               {"SecondPopup", "Prefabs/Test/SecondPopup"}};
    }
    // Names of the root's live children, first to last. Destroyed ones are skipped because the
    // tests also call this right after PopupDestroy, before a tick has run.
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (engine::Object* c : root->children())
            if (!c->destroyed()) names.push_back(c->name());
        return names;
    }
};

}  // namespace

TEST(PopupManager, DimmerStandsDirectlyBeneathTheNewestPopup) {
    ASSERT_TRUE(kRegistered);
    PopupWorld p;
    ASSERT_EQ(PopupManager::Instance(), p.pm);
    FirstPopup* first = p.pm->PopupCreate<FirstPopup>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object().name(), "FirstPopup");
    EXPECT_TRUE(p.dimmer->activeSelf());
    EXPECT_EQ(p.Order(), (std::vector<std::string>{"Dimmed", "FirstPopup"}));

    // The dimmer moves from index 0 to 1, leaving the older popup beneath it.
    ASSERT_NE(p.pm->PopupCreate<SecondPopup>(), nullptr);
    EXPECT_EQ(p.Order(), (std::vector<std::string>{"FirstPopup", "Dimmed", "SecondPopup"}));

    p.pm->PopupDestroy<SecondPopup>();
    EXPECT_EQ(p.Order(), (std::vector<std::string>{"Dimmed", "FirstPopup"}));
    EXPECT_TRUE(p.dimmer->activeSelf());
    // A popup opened in the same frame as a close still gets the dimmer right beneath it.
    ASSERT_NE(p.pm->PopupCreate<SecondPopup>(), nullptr);
    EXPECT_EQ(p.Order(), (std::vector<std::string>{"FirstPopup", "Dimmed", "SecondPopup"}));
    p.world.Tick(0.1);

    // Closed oldest first, so the dimmer has to survive losing a popup that is not the newest. It
    // goes off with the last close, without waiting for a tick.
    p.pm->PopupDestroy("FirstPopup");
    p.pm->PopupDestroy("SecondPopup");
    EXPECT_FALSE(p.dimmer->activeSelf());
    p.world.Tick(0.1);
    EXPECT_EQ(p.Order(), (std::vector<std::string>{"Dimmed"}));
    EXPECT_EQ(p.pm->OpenCount(), 0);
}

// The second call must hand back the same pointer and add no second child.
TEST(PopupManager, OpeningAnOpenPopupReturnsTheSameOne) {
    PopupWorld p;
    FirstPopup* a = p.pm->PopupCreate<FirstPopup>();
    FirstPopup* b = p.pm->PopupCreate<FirstPopup>();
    EXPECT_EQ(a, b);
    EXPECT_EQ(p.Order(), (std::vector<std::string>{"Dimmed", "FirstPopup"}));
}

TEST(PopupManager, UnknownNameLogsAndOpensNothing) {
    PopupWorld p;
    EXPECT_EQ(p.pm->PopupCreate<NoTemplatePopup>(), nullptr);
    EXPECT_TRUE(p.world.log().Contains("Popup template not found: NoTemplatePopup"));
    // A failed open must not leave the screen dimmed with nothing to close.
    EXPECT_FALSE(p.dimmer->activeSelf());
    EXPECT_EQ(p.pm->OpenCount(), 0);
}

TEST(PopupManager, ClosingWhatIsNotOpenOnlyLogs) {
    PopupWorld p;
    p.pm->PopupCreate<FirstPopup>();
    p.pm->PopupDestroy("PopupSetting");
    EXPECT_TRUE(p.world.log().Contains("Popup Not Exist"));
    EXPECT_TRUE(p.pm->IsOpen("FirstPopup"));
    EXPECT_TRUE(p.dimmer->activeSelf());
}

TEST(PopupManager, AnimatedCloseDestroysOnlyAtTheAnimationsEnd) {
    PopupWorld p;
    FirstPopup* popup = p.pm->PopupCreate<FirstPopup>();
    p.world.Tick(0.1);
    popup->CloseBtn("FirstPopup");
    EXPECT_EQ(p.pm->CurrentPopupState, "FirstPopup");
    p.world.Tick(0.1);
    EXPECT_TRUE(p.pm->IsOpen("FirstPopup")) << "still animating";
    p.world.Run(2, 0.1);
    EXPECT_FALSE(p.pm->IsOpen("FirstPopup"));
    EXPECT_FALSE(p.dimmer->activeSelf());
}

TEST(PopupManager, ASecondManagerRemovesItself) {
    PopupWorld p;
    engine::Object* other = p.world.CreateObject("PopupManager2");
    other->AddComponent<PopupManager>();
    // The duplicate is looked for after a tick, and the first manager must still be the instance.
    p.world.Tick(0.1);
    EXPECT_EQ(PopupManager::Instance(), p.pm);
    EXPECT_EQ(p.world.Find("PopupManager2"), nullptr);
}
