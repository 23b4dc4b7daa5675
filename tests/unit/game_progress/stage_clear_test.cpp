// Coins and stars of a clear, and replays from the stage map.
#include <gtest/gtest.h>

#include "game/progress/ProgressSession.h"
#include "game/progress/StageClear.h"
#include "game/progress/StageMap.h"
#include "game/progress/StageStars.h"
#include "game/ui/PopupSuccess.h"
#include "game/ui/StageAccess.h"
#include "unit/game_ui/screen_fixture.h"

using common::GameState;
using progress::StageMap;
using progress::StageStars;
using screen_test::kDt;
using screen_test::Screen;

namespace {

// Clears the current stage with `remaining` seconds left and presses NEXT.
void ClearWith(Screen& s, float remaining) {
    // The remaining time is written before the popup exists, so both its init and the later NEXT
    // press come after it.
    s.StartPlaying();
    s.status->playTime = remaining;
    auto* p = s.popups->PopupCreate<PopupSuccess>();
    p->init();
    s.Seconds(1);
    p->ChangeNextStage();
}

// The thresholds count seconds left, so more time means more stars. One and two stars take the
// midpoint up to the next threshold, inside the band: 45 and 55 give 50. The sum becomes a float
// before it is halved, so 45 and 50 give 47.5.
float TimeForStars(const StageData& st, int stars) {
    switch (stars) {
        case 3:
            // Exactly star3Time, so the threshold itself must already count as three stars.
            return static_cast<float>(st.star3Time);
        case 2:
            return static_cast<float>(st.star2Time + st.star3Time) / 2;
        case 1:
            return static_cast<float>(st.star1Time + st.star2Time) / 2;
        default:
            return 0;
    }
}

TEST(StageStars, BestNeverFallsAndTotalsAllStages) {
    engine::test::HeadlessWorld world;
    auto& prefs = world.prefs();
    EXPECT_TRUE(StageStars::Record(prefs, 2, 2));
    EXPECT_FALSE(StageStars::Record(prefs, 2, 1));
    EXPECT_FALSE(StageStars::Record(prefs, 2, 2));
    EXPECT_TRUE(StageStars::Record(prefs, 0, 3));
    // One digit per stage index; stage 1, which has no record yet, is filled in as 0.
    EXPECT_EQ(prefs.GetString("bestStars"), "302");
    EXPECT_EQ(StageStars::Best(prefs, 1), 0);
    EXPECT_EQ(StageStars::Best(prefs, 7), 0);
    EXPECT_EQ(StageStars::Total(prefs), 5);
    prefs.SetString("bestStars", "3x9");  // damaged text reads as no stars there
    // The 9 is a digit but more than three stars, so it counts as 0 like the x, leaving 3 + 0 + 0.
    EXPECT_EQ(StageStars::Total(prefs), 3);
}

TEST(StageClear, ForwardClearPaysEveryTimeAndStoresStarsWithTheAdvance) {
    Screen s;
    // Taken before the clear, which moves curStageNum from 0 to 1.
    const int reward = progress::StageClear::Reward(s.stage());
    ClearWith(s, TimeForStars(s.stage(), 2));
    EXPECT_EQ(s.status->coin, reward);
    EXPECT_EQ(s.world.prefs().GetInt("coin"), reward);
    EXPECT_EQ(StageStars::Best(s.world.prefs(), 0), 2);
    EXPECT_EQ(s.status->curStageNum, 1);
    EXPECT_EQ(progress::ProgressSession::instance()->rewardMultiplier, 1);
}

TEST(StageClear, ReplayPaysOnlyForMoreStarsAndReturnsToTheReachedStage) {
    Screen s;
    ClearWith(s, TimeForStars(s.stage(), 1));  // stage 0, one star
    ClearWith(s, TimeForStars(s.stage(), 3));  // stage 1
    ASSERT_EQ(s.status->curStageNum, 2);
    const int afterForward = s.status->coin;
    struct Case {
        int stars;
        bool pays;
    };
    // The cases share one stored best, so their order matters: 1 ties the earlier clear, 0 is
    // below it, 3 beats it and pays, and the second 3 only ties.
    for (Case c : {Case{1, false}, Case{0, false}, Case{3, true}, Case{3, false}}) {
        // A clear goes back to stage 2, so each case has to start its replay again.
        ASSERT_TRUE(StageMap::BeginReplay(0, stage_access::StageCount()));
        const int before = s.status->coin;
        const int reward = progress::StageClear::Reward(s.stage());
        ClearWith(s, TimeForStars(s.stage(), c.stars));
        EXPECT_EQ(s.status->coin - before, c.pays ? reward : 0) << c.stars << " stars";
        EXPECT_EQ(s.status->curStageNum, 2) << "back to the reached stage";
        EXPECT_EQ(s.world.prefs().GetInt("curStageNum"), 2);
        EXPECT_EQ(s.world.prefs().GetInt("curShowStageNum"), 2);
    }
    EXPECT_EQ(StageStars::Best(s.world.prefs(), 0), 3);
    EXPECT_GT(s.status->coin, afterForward);
}

TEST(StageMap, ShowsReachedStagesWithStarsTheNextOneAndLocksTheRest) {
    Screen s;
    ClearWith(s, TimeForStars(s.stage(), 3));
    ClearWith(s, TimeForStars(s.stage(), 1));
    const int count = stage_access::StageCount();
    auto entries = StageMap::Entries(count);
    ASSERT_EQ(static_cast<int>(entries.size()), count);
    EXPECT_EQ(entries[0].stars, 3);
    EXPECT_EQ(entries[1].stars, 1);
    // Two clears make index 2 the reached stage: open to play, but not cleared yet.
    EXPECT_TRUE(entries[2].reached && entries[2].next);
    EXPECT_FALSE(entries[3].reached);
    EXPECT_FALSE(StageMap::BeginReplay(3, count)) << "locked";
    ASSERT_TRUE(StageMap::BeginReplay(1, count));
    EXPECT_TRUE(StageMap::Entries(count)[2].next) << "the next stage stays marked during a replay";
    StageMap::EndReplay();
    EXPECT_EQ(s.status->curStageNum, 2);
}

}  // namespace
