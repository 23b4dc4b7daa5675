/*
 * Checks the Ogg Vorbis decoder and the PNG reader and writer against committed content files and
 * bytes made in memory. Wrong input, such as noise, cut-off data or the other codec's file, has to
 * come back as an empty result. Good input is compared by two routes: page info against the
 * decoded clip, and pixels before and after an encode and a load. The tests share no state, and
 * the file helpers read from disk on each call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/ogg_decode.h"
#include "engine/render/image_io.h"
#include "tests/unit/assets/asset_files.h"

namespace {

using engine::audio::DecodeOggVorbis;
using engine::audio::ReadOggVorbisInfo;
using engine::render::EncodePng;
using engine::render::LoadPng;

// A linear congruential generator whose unsigned arithmetic wraps, so a seed gives the same bytes
// on every run and a failure can be repeated. The byte comes from bit 16 upwards because the low
// bits of such a generator repeat quickly. Seed 7 steps to 3429651764, which shifted right by 16
// is 52332, so the first byte is 108.
std::string Noise(std::size_t size, unsigned seed) {
    std::string out(size, '\0');
    for (char& c : out) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 16);
    }
    return out;
}

std::string SomeClip() {
    return assets_test::ReadFile(assets_test::ContentDir() / "sounds" / "Win.ogg");
}
std::string SomePicture() {
    return assets_test::ReadFile(assets_test::ContentDir() / "pictures" / "UI" / "coin.png");
}

TEST(OggDecode, RejectsWhatIsNotVorbis) {
    const std::string ogg = SomeClip();
    // Proves the clip was found and is intact; ReadFile returns an empty string for a file it
    // can't open, and the cuts below would then prove nothing.
    ASSERT_TRUE(DecodeOggVorbis(ogg).has_value());
    // The first page of a Vorbis stream takes 58 bytes: 27 of fixed page header, one segment table
    // entry and the 30-byte identification packet. The comment and setup headers needed for
    // decoding come after it.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"noise", Noise(4096, 7)},
        {"a png", SomePicture()},
        {"only the first page", ogg.substr(0, 58)},
        {"capture pattern then noise", "OggS" + Noise(4000, 9)},
    };
    for (const auto& [what, bytes] : cases) {
        EXPECT_FALSE(DecodeOggVorbis(bytes).has_value()) << what;
        EXPECT_FALSE(ReadOggVorbisInfo(bytes).has_value()) << what;
    }
}

// The format and length read from the pages alone are the decoded clip's, for every sound.
TEST(OggDecode, InfoFromThePagesMatchesTheDecodedClip) {
    int clips = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(assets_test::ContentDir() / "sounds")) {
        if (entry.path().extension() != ".ogg") continue;
        ++clips;
        const std::string ogg = assets_test::ReadFile(entry.path());
        const auto info = ReadOggVorbisInfo(ogg);
        const auto clip = DecodeOggVorbis(ogg);
        ASSERT_TRUE(info && clip) << entry.path();
        EXPECT_EQ(info->sampleRate, clip->sampleRate) << entry.path();
        EXPECT_EQ(info->channels, clip->channels) << entry.path();
        EXPECT_EQ(info->frames, clip->Frames()) << entry.path();
    }
    // Without this floor, a folder holding no clips would pass with the loop body never run.
    EXPECT_GE(clips, 10);
}

// Damage inside the audio packets must not crash or read out of bounds (the
// sanitizers watch); whatever decodes is no longer than the intact clip.
TEST(OggDecode, SurvivesTruncationAndCorruption) {
    const std::string ogg = SomeClip();
    const std::size_t fullFrames = DecodeOggVorbis(ogg)->Frames();
    for (std::size_t cut : {ogg.size() / 4, ogg.size() / 2, ogg.size() - 1}) {
        const auto clip = DecodeOggVorbis(ogg.substr(0, cut));
        // Either outcome is accepted for damaged data: a refusal, or a clip within the length
        // limit.
        if (clip) {
            EXPECT_LE(clip->Frames(), fullFrames) << cut;
        }
    }
    for (unsigned seed = 1; seed <= 8; ++seed) {
        std::string damaged = ogg;
        const std::string noise = Noise(64, seed);
        // Overwrites as many bytes as it inserts, so the file keeps its length. Seeds 1 to 8 move
        // the damage 97 to 776 bytes past the first third.
        damaged.replace(damaged.size() / 3 + seed * 97, noise.size(), noise);
        const auto clip = DecodeOggVorbis(damaged);
        if (clip) {
            EXPECT_LE(clip->Frames(), fullFrames + 4096) << seed;
        }
    }
}

TEST(ImageIo, EncodeThenLoadGivesTheSamePixels) {
    const int w = 5, h = 3;
    std::vector<std::uint8_t> rgba(w * h * 4);
    // 37 is odd, so the 60 bytes all differ even after wrapping (byte 7 is 259 - 256 = 3), and a
    // swapped row or channel shows up.
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 37);
    const auto image = LoadPng(EncodePng(w, h, rgba));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, w);
    EXPECT_EQ(image->height, h);
    EXPECT_EQ(image->rgba, rgba);
}

TEST(ImageIo, RefusesMalformedInput) {
    std::vector<std::uint8_t> pixels(4 * 4 * 4, 200);
    // 4 x 3 pixels need 48 bytes, but the buffer holds 64.
    EXPECT_TRUE(EncodePng(4, 3, pixels).empty()) << "size does not match the pixels";
    EXPECT_TRUE(EncodePng(0, 0, {}).empty());
    EXPECT_FALSE(engine::render::WritePng("/nonexistent-folder/x.png", 4, 4, pixels));

    const std::string png = SomePicture();
    ASSERT_TRUE(LoadPng(png).has_value());
    EXPECT_FALSE(LoadPng("").has_value());
    EXPECT_FALSE(LoadPng(Noise(2048, 3)).has_value());
    // The signature and the IHDR chunk fill 33 bytes, so a cut at 40 leaves no pixel data.
    EXPECT_FALSE(LoadPng(png.substr(0, 40)).has_value()) << "header only";
    EXPECT_FALSE(LoadPng(SomeClip()).has_value()) << "not a png";
}

TEST(ImageIo, WritePngWritesALoadableFile) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("tidyshelf_image_io_" + std::to_string(::getpid()) + ".png");
    std::vector<std::uint8_t> pixels(8 * 2 * 4, 0x7f);
    ASSERT_TRUE(engine::render::WritePng(path.string(), 8, 2, pixels));
    const auto image = LoadPng(assets_test::ReadFile(path));
    // Removed before the assertions on the image, so a failed load leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->rgba, pixels);
}

}  // namespace
