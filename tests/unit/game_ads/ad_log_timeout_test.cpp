// The ad log's ten-second time-out on the virtual clock: the wrapper starts the sender
// with it, a post left unanswered is dropped at 10 s and the next record goes at once.
#include "ads_fixture.h"

namespace {

class AdLogTimeOut : public adstest::AdsTest {};

TEST_F(AdLogTimeOut, UnansweredPostIsDroppedAfterTenSecondsAndTheNextGoes) {
    StartAds(/*sdkReportsReady=*/false);
    EXPECT_EQ(adLog().timeoutSec(), 10);
    EXPECT_TRUE(adLog().isDev());
    adLog().SendAdsLog(2012, "a", 1, "p", 0, 1, std::nullopt, 1);
    adLog().SendAdsLog(2012, "a", 1, "p", 0, 2, std::nullopt, 1);
    ASSERT_EQ(http->requests().size(), 1u);
    EXPECT_DOUBLE_EQ(http->requests()[0].request.timeoutSeconds, 10);
    world.time().SetTimeScale(0);  // the time-out is real time, not game time
    world.Run(99, 0.1);
    EXPECT_EQ(http->requests().size(), 1u) << "still waiting at 9.9 s";
    world.Tick(0.1);
    ASSERT_EQ(http->requests().size(), 2u);
    EXPECT_NE(http->requests()[1].request.body.find(R"("place":"2")"), std::string::npos);
    EXPECT_TRUE(world.log().Contains("[ AdsLogController::Co_SendLog ] error: timed out"));
}

}  // namespace
