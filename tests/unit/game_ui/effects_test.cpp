// Fade, two-state icon, short loading overlay, arrow labels, band layout, pop-in label
// and self-removing particles.
#include <gtest/gtest.h>

#include "engine/core/drawables.h"
#include "engine/ui/canvas.h"
#include "game/flow/DataManager.h"
#include "game/ui/AdjustUIRatio.h"
#include "game/ui/ArrowAnimaionController.h"
#include "game/ui/CountDownEfx.h"
#include "game/ui/FadeEfx.h"
#include "game/ui/LoadingShort.h"
#include "game/ui/ParticleAutoDestroy.h"
#include "game/ui/ToggleEfx.h"
#include "tests/support/headless.h"

using engine::Object;

namespace {
// Seconds per frame, so ten frames make one second in the timings below.
constexpr double kDt = 0.1;

// Builds the smallest object a fade needs. The image is assigned by hand because no prefab is
// loaded to do it.
FadeEfx* MakeFade(engine::World& w) {
    Object* o = w.CreateObject("Fade");
    auto* img = o->AddComponent<engine::ui::Image>();
    auto* fade = o->AddComponent<FadeEfx>();
    fade->image = img;
    return fade;
}
}  // namespace

TEST(FadeEfx, ReadyFadeKeepsTheColourAndSetsAlpha) {
    engine::test::HeadlessWorld w;
    FadeEfx* fade = MakeFade(w);
    fade->ReadyFade(0.3f);
    EXPECT_EQ(fade->image->color, (engine::Color{1, 1, 1, 0.3f}));
}

TEST(FadeEfx, WaitThenFadeThenCallbackThenDeactivate) {
    engine::test::HeadlessWorld w;
    FadeEfx* fade = MakeFade(w);
    fade->ReadyFade(1);
    int calls = 0;
    bool activeAtCallback = false;
    // Fades to alpha 0 over 0.5 s after a wait of 1 s, which puts the end at 1.5 s, or frame 15.
    fade->StartCoroutine(fade->Co_WaitShowFade(
        [&] {
            ++calls;
            activeAtCallback = fade->object().activeSelf();
        },
        0, 0.5f, 1, false));
    w.Run(10, kDt);  // 1 s: nothing has changed yet
    EXPECT_EQ(fade->image->color.a, 1.0f);
    // Frame 14, at 1.4 s: the fade is under way but not finished, so the callback must not have
    // run.
    w.Run(4, kDt);
    EXPECT_GT(fade->image->color.a, 0.0f);
    EXPECT_EQ(calls, 0);
    w.Tick(kDt);  // 1.5 s
    EXPECT_EQ(fade->image->color.a, 0.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(activeAtCallback) << "the callback runs before the overlay is switched off";
    EXPECT_FALSE(fade->object().activeSelf());
}

TEST(ToggleEfx, LitImageWhenOnEffectWhenOff) {
    engine::test::HeadlessWorld w;
    Object* o = w.CreateObject("Icon");
    // Kept inactive while the component is added and its fields are set, so that its start-up code
    // runs with both children in place once the object is switched on.
    o->SetActive(false);
    auto* t = o->AddComponent<ToggleEfx>();
    t->onImage = w.CreateObject("On", o);
    t->effect = w.CreateObject("Effect", o);
    o->SetActive(true);
    EXPECT_FALSE(t->onImage->activeSelf()) << "hidden when created";
    t->Set_ToggleOn(true);
    EXPECT_TRUE(t->onImage->activeSelf());
    EXPECT_FALSE(t->effect->activeSelf());
    // The two children swap: exactly one of them is shown after each call to Set_ToggleOn.
    t->Set_ToggleOn(false);
    EXPECT_FALSE(t->onImage->activeSelf());
    EXPECT_TRUE(t->effect->activeSelf());
}

TEST(LoadingShort, InvisibleBlockerWithoutAnimationAndHideBeforeShow) {
    engine::test::HeadlessWorld w;
    // Hide must cope with an overlay that has not been made yet, and must leave isLoading false.
    common::LoadingShort::Hide();  // nothing to hide yet
    EXPECT_FALSE(common::LoadingShort::isLoading());
    common::LoadingShort::Show(false, false);
    common::LoadingShort* ls = common::LoadingShort::singletone();
    ASSERT_NE(ls, nullptr);
    EXPECT_TRUE(common::LoadingShort::isLoading());
    EXPECT_EQ(ls->dimmed->color, common::LoadingShort::HIDE_DIMMED_COLOR);
    // Without the animation the children are off, and the dimmed image alone stays to catch
    // presses.
    for (Object* child : ls->object().children()) EXPECT_FALSE(child->activeSelf());
    EXPECT_TRUE(ls->dimmed->raycastTarget) << "it still blocks presses";
    common::LoadingShort::Show(true, true);
    EXPECT_EQ(common::LoadingShort::singletone(), ls) << "made once";
    EXPECT_EQ(ls->dimmed->color, common::LoadingShort::SHOW_DIMMED_COLOR);
    // Hiding only deactivates the object, so the same instance can serve the next Show.
    common::LoadingShort::Hide();
    EXPECT_FALSE(ls->object().activeSelf());
    EXPECT_FALSE(common::LoadingShort::isLoading());
}

TEST(ArrowAnimaionController, MultiplierOfTheStageReward) {
    engine::test::HeadlessWorld w;
    Object* o = w.CreateObject("Arrow");
    auto* c = o->AddComponent<ArrowAnimaionController>();
    c->valueText = w.CreateObject("V", o)->AddComponent<engine::ui::Text>();
    c->resultValueText = w.CreateObject("R", o)->AddComponent<engine::ui::Text>();
    // The coin reward is read from the shared stage data when the animation event fires: 220 times
    // 3 gives 660.
    common::DataManager::instance()->stageData.coin = 220;
    c->OnTriggerAnimation(3);
    EXPECT_EQ(c->valueText->text, "X 3");
    EXPECT_EQ(c->resultValueText->text, "660");
}

TEST(AdjustUIRatio, MiddleTakesWhatTopAndBottomLeave) {
    engine::test::HeadlessWorld w;
    Object* o = w.CreateObject("Bands");
    o->SetActive(false);
    auto* fit = o->AddComponent<AdjustUIRatio>();
    fit->top = w.CreateObject("Top", o)->AddComponent<engine::ui::RectTransform>();
    fit->mid = w.CreateObject("Mid", o)->AddComponent<engine::ui::RectTransform>();
    fit->bottom = w.CreateObject("Bottom", o)->AddComponent<engine::ui::RectTransform>();
    fit->topSizeY = 200;
    fit->bottomSizeY = 300;
    o->SetActive(true);
    // The three bands share a height of 1920, so the middle one gets 1920 - 200 - 300 = 1420.
    EXPECT_EQ(fit->mid->sizeDelta.y, 1420);
    EXPECT_EQ(fit->top->sizeDelta.y, 200);
}

TEST(CountDownEfx, ShrinksFromItsScaleTowardsOneEachTimeItShows) {
    engine::test::HeadlessWorld w;
    Object* o = w.CreateObject("Count");
    o->SetActive(false);
    // Set before the component is added, because the effect takes the object's own scale as its
    // starting point and returns to it on each showing.
    o->SetLocalScale({2, 2, 1});
    auto* efx = o->AddComponent<CountDownEfx>();
    efx->countText = o->AddComponent<engine::ui::Text>();
    // Starts faint so that the check for full alpha proves that showing the label resets it.
    efx->countText->color.a = 0.2f;
    o->SetActive(true);
    EXPECT_EQ(efx->countText->color.a, 1.0f);
    w.Run(4, kDt);
    // Each frame takes off 2 x 0.1 = 0.2, so four frames lead from 2 to 1.2. That leaves no room
    // for a step at the moment of first showing, when no frame had run yet.
    EXPECT_NEAR(o->localScale().x, 1.2f, 1e-4) << "2 units a second";
    w.Tick(kDt);  // the first pass ends at 0.5 s and the next one steps in the same frame
    EXPECT_NEAR(o->localScale().x, 1.0f, 1e-4);
    float settled = o->localScale().x;
    w.Run(10, kDt);
    // An exact comparison: passes that follow the first must not move the scale any further.
    EXPECT_EQ(o->localScale().x, settled);
    o->SetActive(false);
    o->SetActive(true);
    // Shown again: back to its authored scale, and the first step shrinks at once.
    EXPECT_NEAR(o->localScale().x, 1.8f, 1e-4);
}

TEST(ParticleAutoDestroy, RemovesTheEffectOnceNothingIsAlive) {
    engine::test::HeadlessWorld w;
    // Both ways of ending are run: the object is either destroyed or only switched off.
    for (bool onlyDeactivate : {false, true}) {
        Object* o = w.CreateObject("Fx");
        o->SetActive(false);
        auto* ps = o->AddComponent<engine::ParticleSystem>();
        ps->duration = 0.7f;
        o->AddComponent<common::ParticleAutoDestroy>()->OnlyDeactivate = onlyDeactivate;
        ps->Play();
        o->SetActive(true);
        // The reference turns false when its object is destroyed, which a plain pointer could not
        // show.
        engine::Ref<Object> ref = o;
        // At 0.5 s the system is still inside its 0.7 s duration, so the effect must be untouched.
        w.Run(5, kDt);
        ASSERT_TRUE(ref);
        EXPECT_TRUE(ref->activeSelf());
        // Now 1.7 s in, a full second past the duration, which leaves time for the last particles
        // to end and for the component to notice.
        w.Run(12, kDt);
        if (onlyDeactivate) {
            ASSERT_TRUE(ref);
            EXPECT_FALSE(ref->activeSelf());
        } else {
            EXPECT_FALSE(ref);
        }
    }
}
