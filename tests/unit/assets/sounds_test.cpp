#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/ogg_decode.h"
#include "tests/unit/assets/asset_files.h"

namespace {

using engine::audio::DecodeOggVorbis;
using engine::audio::PcmClip;

// Resource path "Sound/<rest>" is content/sounds/<rest>.ogg; the game spells the
// folder "Sound" and "sound", so the first part is matched without case.
struct ClipCase {
    const char* file;
    double minSeconds;
    double maxSeconds;
    // The part the game plays as a segment; 0/0 when it plays the whole clip.
    double segmentFrom;
    double segmentTo;
};

const ClipCase kClips[] = {
    {"common_bt", 0.05, 1.0, 0, 0},     {"Button", 0.05, 1.0, 0, 0},
    {"BookDrop", 0.5, 1.5, 0.2, 0.5},   {"BookNext", 0.8, 1.5, 0.2, 0.8},
    {"BookSelect", 0.8, 1.5, 0.4, 0.8}, {"Goodjob3sec", 2.5, 3.5, 0, 0},
    {"GroupComplete", 0.3, 2.0, 0, 0},  {"Intro", 0.5, 3.0, 0, 0},
    {"Powerup", 0.3, 2.0, 0, 0},        {"Win", 1.0, 4.0, 0, 0},
    {"BGM_Ingame", 10.0, 30.0, 0, 0},   {"bgm/bgm_title", 10.0, 30.0, 0, 0},
};

double Peak(const PcmClip& clip, double from, double to) {
    const auto first = static_cast<std::size_t>(from * clip.sampleRate);
    const auto last = std::min(clip.Frames(), static_cast<std::size_t>(to * clip.sampleRate));
    int peak = 0;
    for (std::size_t i = first; i < last; ++i)
        peak = std::max(peak, std::abs(static_cast<int>(clip.samples[i])));
    return peak / 32768.0;
}

TEST(Sounds, EveryClipDecodesWithASaneLengthAndLevel) {
    for (const ClipCase& c : kClips) {
        SCOPED_TRACE(c.file);
        const auto path = assets_test::ContentDir() / "sounds" / (std::string(c.file) + ".ogg");
        ASSERT_TRUE(std::filesystem::exists(path));
        const auto clip = DecodeOggVorbis(assets_test::ReadFile(path));
        ASSERT_TRUE(clip.has_value());
        EXPECT_EQ(clip->channels, 1);
        EXPECT_TRUE(clip->sampleRate == 22050 || clip->sampleRate == 44100) << clip->sampleRate;
        EXPECT_GE(clip->Seconds(), c.minSeconds);
        EXPECT_LE(clip->Seconds(), c.maxSeconds);
        const double peak = Peak(*clip, 0, clip->Seconds());
        EXPECT_GT(peak, 0.3) << "too quiet";
        EXPECT_LT(peak, 0.97) << "clips";
    }
}

// A segment-played clip must sound inside its segment and be quiet just before it,
// or the game would play silence or a cut-off sound.
TEST(Sounds, SegmentClipsSoundInsideTheirSegment) {
    for (const ClipCase& c : kClips) {
        if (c.segmentTo <= 0) continue;
        SCOPED_TRACE(c.file);
        const auto clip = DecodeOggVorbis(
            assets_test::ReadFile(assets_test::ContentDir() / "sounds" / (std::string(c.file) + ".ogg")));
        ASSERT_TRUE(clip.has_value());
        EXPECT_GE(clip->Seconds(), c.segmentTo);
        EXPECT_GT(Peak(*clip, c.segmentFrom, c.segmentFrom + 0.1), 0.3);
        EXPECT_LT(Peak(*clip, 0, c.segmentFrom - 0.03), 0.02);
        EXPECT_LT(Peak(*clip, c.segmentTo - 0.05, c.segmentTo), 0.05)
            << "still loud where the segment is cut";
    }
}

}  // namespace
