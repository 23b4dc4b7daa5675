// The stage advance rule: authored order first, then draws from the late stages; tables
// too small for the draw cycle instead of looping forever.
#include <gtest/gtest.h>

#include <set>

#include "game/common/Rand.h"
#include "game/flow/StatusManager.h"
#include "support/headless.h"

using common::StatusManager;

TEST(StageAdvance, FollowsTheAuthoredOrderWhileTheShownNumberIsInsideTheTable) {
    struct Case {
        int current, newShow, count, expected;
    } cases[] = {
        {0, 1, 24, 1},
        {22, 23, 24, 23},
        // Tables of up to 16 stages have at most one replay candidate: cycle through all.
        {9, 10, 10, 0},
        {3, 40, 10, 4},
        {15, 16, 16, 0},
        {0, 1, 1, 0},
        {0, 5, 1, 0},
        // Only one candidate besides the current one.
        {16, 17, 17, 15},
        {15, 30, 17, 16},
    };
    for (auto& c : cases)
        EXPECT_EQ(StatusManager::NextStageIndex(c.current, c.newShow, c.count), c.expected)
            << c.current << " " << c.newShow << " " << c.count;
}

TEST(StageAdvance, AfterTheLastStageDrawsEveryLateIndexButNeverTheCurrentOne) {
    common::RTN::Rand::Seed(1234);
    for (int count : {18, 24}) {
        for (int current : {3, 15, 20, count - 1}) {
            std::set<int> seen;
            for (int i = 0; i < 500; ++i) {
                int next = StatusManager::NextStageIndex(current, count + i, count);
                EXPECT_NE(next, current);
                EXPECT_GE(next, 15);
                EXPECT_LT(next, count);
                seen.insert(next);
            }
            int expected = count - 15 - (current >= 15 && current < count ? 1 : 0);
            EXPECT_EQ(static_cast<int>(seen.size()), expected) << count << " " << current;
        }
    }
}

TEST(StageAdvance, AdvanceStoresBothValuesAndTheShownNumberGrowsPastTheTable) {
    engine::test::HeadlessWorld world;
    auto* status = StatusManager::instance();
    for (int i = 0; i < 30; ++i) status->AdvanceStage(20);
    EXPECT_EQ(status->curShowStageNum, 30);
    EXPECT_GE(status->curStageNum, 15);
    EXPECT_LT(status->curStageNum, 20);
    EXPECT_EQ(world.prefs().GetInt("curShowStageNum"), 30);
    EXPECT_EQ(world.prefs().GetInt("curStageNum"), status->curStageNum);
}
