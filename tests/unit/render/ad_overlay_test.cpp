// The house ads over the desktop game: what is drawn, and which presses the ads keep
// from the game (a press meant for the close control must never pick up a book).
#include "app/ad_overlay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/alert_dialog.h"
#include "sdk/ads/house_ad_sdk.h"
#include "tests/support/headless.h"

namespace {

using engine::PointerEvent;
using Type = engine::PointerEvent::Type;

// Stands in for the renderer so the tests need no window: it counts filled rectangles and keeps
// each drawn string, while pictures leave no trace.
struct RecordingPainter : engine::render::UiPainter {
    std::vector<std::string> texts;
    int rects = 0;
    void FillRect(const engine::Rect&, engine::Color) override { ++rects; }
    void DrawPicture(const engine::Rect&, const std::string&, engine::Color) override {}
    void DrawText(const std::string& text, const engine::Rect&, float, engine::Color, float, float) override {
        texts.push_back(text);
    }
    // Compares whole strings, so a longer label that merely contains an X does not satisfy
    // Shows("X").
    bool Shows(const std::string& t) const { return std::find(texts.begin(), texts.end(), t) != texts.end(); }
};

// Each test gets a fresh world with the ad SDK installed and initialized; the counters record what
// the SDK reports back through its events.
struct AdOverlay : ::testing::Test {
    engine::test::HeadlessWorld world;  // 1080 x 1920: screen pixels are canvas units
    sdk::ads::HouseAdSdk* ads = nullptr;
    int clicks = 0, dismissed = 0, bannerClicks = 0;

    void SetUp() override {
        sdk::ads::HouseAdConfig config;
        config.autoClose = false;
        config.interstitial.showDurationSeconds = 5;
        auto owned = std::make_unique<sdk::ads::HouseAdSdk>(world, config);
        // The raw pointer is taken before the move, since `owned` is empty once InstallSdk has
        // received it.
        ads = owned.get();
        sdk::ads::InstallSdk(world, std::move(owned));
        // Subscribing comes before InitializeSdk, so the counters are listening from the first
        // event on.
        ads->events.interstitialClicked.Subscribe([this](const std::string&) { ++clicks; });
        ads->events.interstitialDismissed.Subscribe([this](const std::string&) { ++dismissed; });
        ads->events.bannerClicked.Subscribe([this](const std::string&) { ++bannerClicks; });
        sdk::ads::SdkConfiguration c;
        c.adUnitId = "i";
        ads->InitializeSdk(c);
        world.Run(5, 0.1);
    }
    // Ten ticks of 0.1 s give the request time to load, and one more puts the ad on screen. The
    // ASSERT macros return without a value, so this helper has to stay void.
    void ShowInterstitial() {
        ads->RequestInterstitial("i", "", "");
        world.Run(10, 0.1);
        ASSERT_TRUE(ads->IsInterstitialReady("i"));
        ads->ShowInterstitial("i");
        world.Tick(0.1);
        ASSERT_TRUE(ads->overlay().showing);
    }
    bool Take(Type t, engine::Vec2 p) { return AdsTakePointer(world, {t, p}); }
};

constexpr engine::Vec2 kCardCentre{540, 960};
// y grows upwards: the close control is 100 units in from the right and top edges (1080 - 980,
// 1920 - 1820), the banner 75 above the bottom.
constexpr engine::Vec2 kClose{980, 1820};
constexpr engine::Vec2 kBanner{540, 75};

TEST_F(AdOverlay, NothingShowingTakesNothing) {
    EXPECT_FALSE(Take(Type::Down, kCardCentre));
    EXPECT_FALSE(Take(Type::Down, kBanner));
    RecordingPainter painter;
    DrawAds(world, painter);
    EXPECT_EQ(painter.rects, 0);
}

TEST_F(AdOverlay, FullScreenAdKeepsPressesAndClosesOnlyAfterItsCountdown) {
    ShowInterstitial();
    RecordingPainter counting;
    DrawAds(world, counting);
    EXPECT_TRUE(counting.Shows("Close in 5"));
    EXPECT_FALSE(counting.Shows("X"));

    EXPECT_TRUE(Take(Type::Down, kClose));  // not closable yet, still not the game's
    EXPECT_TRUE(Take(Type::Move, kClose));
    EXPECT_FALSE(Take(Type::Up, kClose));  // releases go on, so a drag under the ad ends
    EXPECT_TRUE(Take(Type::Down, kCardCentre));
    world.Tick(0.1);
    // Exactly one click from three taken events: the early press on the close control and the move
    // over it must not count as clicks on the ad.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ads->overlay().showing);

    // 50 ticks of 0.1 s cover the 5 s set in showDurationSeconds, so the countdown label has given
    // way to the X.
    world.Run(50, 0.1);
    RecordingPainter closable;
    DrawAds(world, closable);
    EXPECT_TRUE(closable.Shows("X"));
    EXPECT_TRUE(Take(Type::Down, kClose));
    world.Tick(0.1);
    EXPECT_FALSE(ads->overlay().showing);
    EXPECT_EQ(dismissed, 1);
    // Still one: closing the ad is not a click on it.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Take(Type::Down, kCardCentre));
}

TEST_F(AdOverlay, BannerTakesOnlyPressesOnItself) {
    ads->CreateBanner("b", sdk::ads::BannerPosition::BottomCenter, {}, "", "");
    ads->ShowBanner("b", true);
    world.Run(10, 0.1);
    ASSERT_TRUE(ads->banner().loaded);
    EXPECT_TRUE(Take(Type::Down, kBanner));
    EXPECT_FALSE(Take(Type::Down, {540, 400}));
    // Unlike the full-screen ad, the banner lets moves through, so a drag crossing it still
    // reaches the game.
    EXPECT_FALSE(Take(Type::Move, kBanner));
    world.Tick(0.1);
    EXPECT_EQ(bannerClicks, 1);
    ads->ShowBanner("b", false);
    EXPECT_FALSE(Take(Type::Down, kBanner));
}

// A question to the player covers the banner too: a press there is the dialog's veil's.
TEST_F(AdOverlay, ABannerUnderAnOpenDialogIsVeiledAndTakesNoPress) {
    ads->CreateBanner("b", sdk::ads::BannerPosition::BottomCenter, {}, "", "");
    ads->ShowBanner("b", true);
    world.Run(10, 0.1);
    RecordingPainter bare;
    DrawAds(world, bare);
    auto* dialog = engine::ui::AlertDialog::Show(world, {"t", "m", "OK", ""}, [](int) {});
    EXPECT_FALSE(Take(Type::Down, kBanner));
    RecordingPainter veiled;
    DrawAds(world, veiled);
    // The one extra rectangle is the veil laid over the banner, which is still drawn underneath.
    EXPECT_EQ(veiled.rects, bare.rects + 1);
    dialog->Answer(engine::ui::AlertDialog::kOkay);
    // No tick runs after the answer: the banner must take presses again at once.
    EXPECT_TRUE(Take(Type::Down, kBanner));
}

}  // namespace
