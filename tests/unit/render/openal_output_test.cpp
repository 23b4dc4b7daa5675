#include "platform/shared/openal_output.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/headless.h"

namespace {

// A machine without a sound card: no device opens, the game goes on silently.
TEST(OpenAlOutput, NoDeviceMeansSilenceAndOneLogLine) {
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    engine::test::HeadlessWorld world;
    EXPECT_EQ(platform::OpenAlOutput::Open(), nullptr);
    EXPECT_EQ(world.log().entries().size(), 1u);
    EXPECT_TRUE(world.log().Contains("No audio device could be opened: the game plays silently"));
}

// OpenAL Soft's null device stands in for a sound card: voices start and stop.
TEST(OpenAlOutput, PlaysAndStopsVoicesOnADevice) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    engine::test::HeadlessWorld world;
    auto out = platform::OpenAlOutput::Open();
    ASSERT_NE(out, nullptr);
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "Sound/Test";
    clip->SetSamples(std::vector<std::int16_t>(22050));
    clip->length = 1.0;
    out->Start({1, clip, 0.5f, false, 0, -1}, 0);
    out->Start({2, clip, 1.0f, true, 0, -1}, 2.5);  // a loop started past its end wraps
    EXPECT_EQ(out->playingCount(), 2u);
    out->SetVolume(1, 0.1f);
    out->Stop(1);
    out->Stop(99);
    EXPECT_EQ(out->playingCount(), 1u);
}

}  // namespace
