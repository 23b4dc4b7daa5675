// A shown star grows past its size and settles on it, and a paused game holds it still.
#include "engine/ui/pop_in.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "tests/support/headless.h"

namespace {

TEST(PopIn, OvershootsThenSettlesAndHoldsStillWhilePaused) {
    engine::test::HeadlessWorld world;
    engine::Object* star = world.CreateObject("Star");
    star->SetLocalScale({2, 2, 2});
    star->SetActive(false);
    star->AddComponent<engine::ui::PopIn>();
    star->SetActive(true);
    EXPECT_FLOAT_EQ(star->localScale().x, 0.4f);
    float largest = 0;
    for (int i = 0; i < 6; ++i) {
        world.Tick(0.05f);
        largest = std::max(largest, star->localScale().x);
    }
    EXPECT_GT(largest, 2.0f);  // the overshoot
    world.time().SetTimeScale(0);
    float held = star->localScale().x;
    world.Tick(0.05f);
    EXPECT_FLOAT_EQ(star->localScale().x, held);
    world.time().SetTimeScale(1);
    for (int i = 0; i < 4; ++i) world.Tick(0.05f);
    EXPECT_FLOAT_EQ(star->localScale().x, 2.0f);
    star->SetActive(false);  // shown again: it pops again, from its own size
    star->SetActive(true);
    EXPECT_FLOAT_EQ(star->localScale().x, 0.4f);
}

}  // namespace
