/*
 * Checks that screenshot requests made through a static call land, in order, in the queue of the
 * headless world that is current, and that taking them empties it.
 */
#include "engine/core/screen_capture.h"

#include <gtest/gtest.h>

#include "tests/support/headless.h"

namespace {

TEST(ScreenCapture, RequestsWaitForTheRendererOfTheirWorld) {
    engine::test::HeadlessWorld world;
    engine::ScreenCapture::CaptureScreenshot("a.png");
    engine::ScreenCapture::CaptureScreenshot("b.png");
    auto& queue = world.Service<engine::ScreenCapture>();
    EXPECT_EQ(queue.TakePending(), (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_FALSE(queue.hasPending());
    world.Tick(0.1);  // headless: nothing takes them, nothing breaks
    {
        engine::test::HeadlessWorld other;  // the current world now
        engine::ScreenCapture::CaptureScreenshot("c.png");
        EXPECT_TRUE(other.Service<engine::ScreenCapture>().hasPending());
    }
    // The request for c.png went to the inner world's queue.
    EXPECT_FALSE(queue.hasPending());
}

}  // namespace
