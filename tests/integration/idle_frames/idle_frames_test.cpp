// Frames the game would draw while the player does nothing, counted on the virtual clock
// at 60 frames a second on a phone's screen: a frame is drawn when its signature differs
// from the last drawn one, as the renderer decides. The screens at rest must cost no
// frame (the title face once START's few breaths are over), the still board in play one
// a second at most (its timer label ticks).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "autoplay/AutoplayBot.h"
#include "content/prefabs/scenes/SceneNames.h"
#include "engine/core/world.h"
#include "engine/render/frame_signature.h"
#include "game/flow/PrefKeys.h"
#include "game/flow/StatusManager.h"
#include "game/puzzle/CreateMap.h"
#include "game/puzzle/InGameManager.h"
#include "game/puzzle/book.h"
#include "game/ui/InGameUI.h"
#include "tests/support/headless.h"

using common::GameState;

namespace {

constexpr double kDt = 1.0 / 60;
constexpr int kWidth = 1170, kHeight = 2532;

platform::headless::Options Phone() {
    platform::headless::Options o = engine::test::HeadlessWorld::Quick();
    o.screenWidth = kWidth;
    o.screenHeight = kHeight;
    return o;
}

struct Game {
    engine::test::HeadlessWorld world{Phone()};
    autoplay::AutoplayBot bot{world, kDt};
    common::StatusManager* status = nullptr;
    InGameUI* ui = nullptr;
    std::uint64_t drawn = 0;

    // The second stage: the first one's tutorial hand moves on its own, as it should.
    Game() {
        world.prefs().SetInt(common::PrefKeys::CUR_STAGE_NUM, 1);
        world.prefs().SetInt(common::PrefKeys::CUR_SHOW_STAGE_NUM, 1);
        world.LoadScene(scenes::GAME);
        world.Tick(kDt);
        InGameManager::instance()->createMap->rowShuffle = [](std::vector<engine::Ref<book>>& row) {
            std::reverse(row.begin(), row.end());
        };
        status = common::StatusManager::instance();
        Until([&] { return status->inGameUI && status->inGameUI->gameStart->activeInHierarchy(); });
        ui = status->inGameUI.get();
    }
    bool Frame() {
        world.Tick(kDt);
        std::uint64_t s = engine::render::FrameSignature(world, {}, kWidth, kHeight, {0, 0, kWidth, kHeight});
        return std::exchange(drawn, s) != s;
    }
    void Until(const std::function<bool()>& done, double seconds = 10) {
        for (int i = 0; !done() && i < static_cast<int>(seconds / kDt); ++i) Frame();
    }
    // Frames drawn over `seconds`, after `settle` seconds for what the last step started.
    int FramesDrawn(double seconds, double settle = 2) {
        Until([] { return false; }, settle);
        int frames = 0;
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) frames += Frame();
        return frames;
    }
};

TEST(IdleFrames, ScreensAtRestDrawNothingAndTheStillBoardOnlyItsClock) {
    Game g;
    // START breathes a few times when the title face shows, drawing only during each breath.
    const int pulsing = g.FramesDrawn(5, 0);
    EXPECT_GT(pulsing, 0);
    EXPECT_LT(pulsing, 5 * 60 / 2) << "the rests between START's breaths draw nothing";
    g.Until([&] { return g.ui->startPulse->resting(); }, 30);
    EXPECT_EQ(g.FramesDrawn(5), 0) << "the title face at rest";
    g.ui->Click_Setting(true);
    EXPECT_EQ(g.FramesDrawn(5), 0) << "the title face's settings at rest";
    g.ui->Click_Setting(false);

    g.bot.Tap(g.ui->gameStart.get());
    g.Until([&] { return g.status->gameState == GameState::PLAY; });
    ASSERT_EQ(g.status->gameState, GameState::PLAY);
    EXPECT_LE(g.FramesDrawn(5), 6) << "the still board: one frame per tick of the timer";
    EXPECT_EQ(g.status->curStageNum, 1);

    g.ui->Click_Pause(true);
    ASSERT_EQ(g.status->gameState, GameState::PAUSE);
    EXPECT_EQ(g.FramesDrawn(5), 0) << "the paused game";
}

}  // namespace
