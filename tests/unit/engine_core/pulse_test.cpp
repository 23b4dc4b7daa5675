// A pulsing control breathes and rests, stops after its breaths, and stands still at its
// own size whenever the game is paused or something covers it.
#include "engine/ui/pulse.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "tests/support/headless.h"

namespace {

struct Pulsing {
    engine::test::HeadlessWorld world;
    engine::Object* start = world.CreateObject("Start");
    engine::ui::Pulse* pulse = nullptr;
    bool covered = false;
    Pulsing() {
        start->SetLocalScale({2, 2, 1});
        pulse = start->AddComponent<engine::ui::Pulse>();
        pulse->breathsPerShowing = 2;
        pulse->allowed = [this] { return !covered; };
    }
    // Largest scale seen and frames with a breath running over `seconds`.
    std::pair<float, int> Run(float seconds) {
        float largest = 0;
        int breathing = 0;
        for (float t = 0; t < seconds; t += 0.05f) {
            world.Tick(0.05f);
            largest = std::max(largest, start->localScale().x);
            breathing += pulse->breathing() ? 1 : 0;
        }
        return {largest, breathing};
    }
};

TEST(Pulse, BreathesWithStillRestsThenStopsUntilShownAgain) {
    Pulsing p;
    EXPECT_FALSE(p.Run(3.6f).second) << "it shows still";
    auto [largest, breathing] = p.Run(1.0f);  // then the first breath
    EXPECT_GT(largest, 2.05f);
    EXPECT_LE(largest, 2.0f * 1.05f + 1e-4f);
    p.Run(1.4f);
    EXPECT_FALSE(p.pulse->breathing());  // a rest: nothing moves, nothing to draw
    EXPECT_FLOAT_EQ(p.start->localScale().x, 2.0f);
    auto after = p.Run(12);  // the second breath, then no more
    EXPECT_GT(after.second, 0);
    EXPECT_LT(after.second, 12 / 0.05f / 2);
    EXPECT_FALSE(p.Run(6).second);
    EXPECT_TRUE(p.pulse->resting());
    EXPECT_FLOAT_EQ(p.start->localScale().x, 2.0f);

    p.start->SetActive(false);  // shown again: it breathes again
    p.start->SetActive(true);
    EXPECT_GT(p.Run(4.6f).first, 2.05f);
}

TEST(Pulse, StandsStillAtItsOwnSizeWhilePausedOrCovered) {
    for (bool pause : {true, false}) {
        SCOPED_TRACE(pause ? "paused" : "under a popup");
        Pulsing p;
        p.Run(4.6f);
        ASSERT_TRUE(p.pulse->breathing());
        if (pause)
            p.world.time().SetTimeScale(0);
        else
            p.covered = true;
        p.world.Tick(0.05f);
        EXPECT_FALSE(p.pulse->breathing());
        EXPECT_FLOAT_EQ(p.start->localScale().x, 2.0f);
        EXPECT_EQ(p.Run(5).first, 2.0f);
        p.world.time().SetTimeScale(1);
        p.covered = false;
        EXPECT_GT(p.Run(4).first, 2.05f);  // back to breathing once uncovered
    }
}

}  // namespace
