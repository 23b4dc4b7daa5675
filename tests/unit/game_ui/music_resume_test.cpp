// The music picks up where it stopped when the player comes back from an ad or a hidden
// page, on the title face and in a stage, on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "game/ui/SoundManager.h"
#include "screen_fixture.h"
#include "sdk/ads/mediation_sdk.h"

using screen_test::Screen;

namespace {

struct Away {
    const char* name;
    bool inStage;
    std::function<void(Screen&, bool)> set;
};

void Rewarded(Screen& s, bool away) {
    auto& ads = sdk::ads::Sdk(s.world).events;
    away ? ads.rewardedShown.Invoke("unit") : ads.rewardedClosed.Invoke("unit");
}

void Interstitial(Screen& s, bool away) {
    auto& ads = sdk::ads::Sdk(s.world).events;
    away ? ads.interstitialShown.Invoke("unit") : ads.interstitialDismissed.Invoke("unit");
}

void PageHidden(Screen& s, bool away) {
    s.world.NotifyPause(away);
}

// Where the loop plays now, wrapped as the loop wraps.
double LoopPosition(const engine::AudioSource& bgm, double played) {
    return std::fmod(played, bgm.clip->length);
}

}  // namespace

TEST(Music, ResumesWhereItWasAfterTheFullScreenAdOrHiddenPage) {
    const Away cases[] = {
        {"a rewarded ad in a stage", true, Rewarded},
        {"an interstitial in a stage", true, Interstitial},
        {"a hidden page in a stage", true, PageHidden},
        {"a hidden page on the title face", false, PageHidden},
    };
    for (const Away& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s;
        if (c.inStage) s.StartPlaying();
        engine::AudioSource& bgm = *common::SoundManager::instance()->_audioBGM;
        const std::string clip = bgm.clip ? bgm.clip->name : "";
        ASSERT_TRUE(bgm.isPlaying());
        s.Seconds(2.5);
        const double before = bgm.time();
        ASSERT_GT(before, 0.5);

        c.set(s, true);
        s.Seconds(4);
        EXPECT_FALSE(bgm.isPlaying());
        c.set(s, false);
        s.world.Tick(screen_test::kDt);
        ASSERT_TRUE(bgm.isPlaying());
        EXPECT_EQ(bgm.clip->name, clip);
        EXPECT_NEAR(bgm.time(), LoopPosition(bgm, before + screen_test::kDt), 0.05);

        // And it keeps going from there, not stuck at the resume point.
        s.Seconds(1);
        EXPECT_NEAR(bgm.time(), LoopPosition(bgm, before + 1 + screen_test::kDt), 0.05);
    }
}
