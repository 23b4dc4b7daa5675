// The baker with the real font: the glyph table it writes is what the renderer reads.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/font_metrics.h"
#include "engine/render/image_io.h"
#include "tools/fontatlas/baker.h"

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(FontAtlasBake, BakesScannedGlyphsAndSkipsWhatTheFontLacks) {
    // One folder per process: several builds of the tests may run at once on one machine.
    auto dir =
        std::filesystem::temp_directory_path() / ("tidyshelf-fontatlas-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "src");
    std::ofstream(dir / "src" / "Popup.cpp")
        << "const char* k = \"\xe2\x98\x85 \xc3\x97 \xea\xb0\x80\";\n";  // ★ × 가

    std::set<char32_t> wanted = fontatlas::BaseGlyphs();
    fontatlas::ScanFolder((dir / "src").string(), wanted);
    EXPECT_TRUE(wanted.count(U'\u2605') && wanted.count(U'\u00d7') && wanted.count(U'\uac00'));

    fontatlas::BakeResult baked;
    std::string error;
    ASSERT_TRUE(fontatlas::Bake(Read(kFont), wanted, 56, baked, error)) << error;
    ASSERT_TRUE(fontatlas::Write(baked, dir.string(), error)) << error;

    auto metrics = engine::render::ParseFontMetrics(Read(dir / "font_atlas.json"));
    ASSERT_TRUE(metrics);
    EXPECT_NE(metrics->Find(U'A'), nullptr);
    EXPECT_NE(metrics->Find(U'\u00d7'), nullptr);
    EXPECT_EQ(metrics->Find(U'\uac00'), nullptr);  // DejaVu Sans has no Hangul
    EXPECT_EQ(baked.missing, std::vector<char32_t>{U'\uac00'});
    EXPECT_GT(metrics->lineHeight(), 56);  // DejaVu's line is about 1.16 em
    const auto* a = metrics->Find(U'A');
    EXPECT_GT(a->w, 0);
    EXPECT_NEAR(a->advance, 0.684f * 56, 1.0f);

    auto image = engine::render::LoadPng(Read(dir / metrics->atlasFile));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, metrics->atlasWidth);
    EXPECT_EQ(image->height, metrics->atlasHeight);
    // Inside the glyph the distance field is above the outline value, at its corner below.
    auto alphaAt = [&](int x, int y) {
        return image->rgba[(static_cast<size_t>(y) * image->width + x) * 4 + 3];
    };
    const auto* dot = metrics->Find(U'.');
    EXPECT_GT(alphaAt(dot->x + dot->w / 2, dot->y + dot->h / 2), 128);
    EXPECT_LT(alphaAt(dot->x, dot->y), 128);
    std::filesystem::remove_all(dir);
}

// The screens' texts are the sources' literals; log lines, comments and a literal's
// neighbours are not (each Hangul syllable is a glyph the web download carries).
TEST(FontAtlasBake, TheScanTakesShownLiteralsNotLogLinesOrComments) {
    struct Case {
        const char* source;
        std::u32string wanted;
    };
    const Case cases[] = {
        {"d.okay = label.empty() ? \"\xed\x99\x95\" : label;", U"\ud655"},            // 확
        {"throw E(\"\xea\xb0\x80 \" + std::to_string(n));", U"\uac00"},               // 가
        {"engine::Log::Info(\"\xea\xb0\x80\");", U""},                                // logged only
        {"engine::Log::Error(\n    \"\xea\xb0\x80\" + x + \"\xeb\x82\x98\");", U""},  // 가 나, logged
        {"Log::Info(\"a\"); Show(\"\xeb\x82\x98\");", U"\ub098"},                     // next statement
        {"return \"\xea\xb0\x80\";  // log only\nf(\"\xeb\x82\x98\");", U"\ub098"},   // marked
        {"// \xea\xb0\x80\n/* \xeb\x82\x98 */ int n = 1'000; char q = '\"';", U""},   // comments
        {"auto j = R\"j({\"k\": \"\xeb\x82\x98\"})j\";", U"\ub098"},                  // raw literal
    };
    for (const Case& c : cases) {
        std::set<char32_t> found;
        fontatlas::ScanSource(c.source, found);
        EXPECT_EQ(std::u32string(found.begin(), found.end()), c.wanted) << c.source;
    }
}

// The game's face draws from several fonts: each glyph from the first that may give it,
// the line from the first unlimited one, and a limited font only its own characters.
TEST(FontAtlasBake, SeveralFontsMakeOneFaceInTheirOrder) {
    const std::string display = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
    const std::string korean = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";
    const std::string list = "[{\"file\": \"" + std::string(kFont) + "\", \"only\": \"7\"}, {\"file\": \"" +
                             display + "\"}, {\"file\": \"" + kFont + "\"}, {\"file\": \"" + korean +
                             "\", \"only\": \"\xed\x99\x95\"}]";  // 확
    std::vector<fontatlas::Source> sources;
    std::set<char32_t> wanted = {U'7', U'8', U'A', U'\u2605', U'\uac00'};
    std::string error;
    ASSERT_TRUE(fontatlas::LoadSources(list, sources, wanted, error)) << error;
    EXPECT_TRUE(wanted.count(U'\ud655'));  // a limited font's characters are wanted

    fontatlas::BakeResult mixed, plain, rounded;
    ASSERT_TRUE(fontatlas::Bake(sources, wanted, 40, mixed, error)) << error;
    ASSERT_TRUE(fontatlas::Bake(fontatlas::ReadBytes(kFont), wanted, 40, plain, error)) << error;
    ASSERT_TRUE(fontatlas::Bake(fontatlas::ReadBytes(display), wanted, 40, rounded, error)) << error;
    const auto& m = mixed.metrics;
    auto advance = [](const fontatlas::BakeResult& r, char32_t c) { return r.metrics.Find(c)->advance; };
    EXPECT_FLOAT_EQ(advance(mixed, U'7'), advance(plain, U'7'));
    EXPECT_FLOAT_EQ(advance(mixed, U'8'), advance(rounded, U'8'));
    EXPECT_FLOAT_EQ(advance(mixed, U'A'), advance(rounded, U'A'));
    EXPECT_FLOAT_EQ(advance(mixed, U'\u2605'), advance(plain, U'\u2605'));  // the display font has no star
    EXPECT_NE(m.Find(U'\ud655'), nullptr);
    EXPECT_EQ(m.Find(U'\uac00'), nullptr);  // Hangul outside the limited list is not baked
    EXPECT_EQ(mixed.missing, std::vector<char32_t>{U'\uac00'});
    EXPECT_FLOAT_EQ(m.lineHeight(), rounded.metrics.lineHeight());

    for (const char* bad : {"{}", "[]", "[{\"only\": \"1\"}]", "[{\"file\": \"/nonexistent.ttf\"}]"}) {
        std::vector<fontatlas::Source> none;
        error.clear();
        EXPECT_FALSE(fontatlas::LoadSources(bad, none, wanted, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

// The web's coarsened atlas: distances go to the nearest step without wrapping past
// full, and the far field below the floor is cleared; step 1 / floor 0 is a no-op.
TEST(FontAtlasBake, CoarsenRoundsToStepsAndClearsTheFarField) {
    const std::vector<std::uint8_t> baked = {0, 31, 32, 33, 127, 128, 129, 254, 255};
    struct Case {
        int step, floor;
        std::vector<std::uint8_t> want;
    };
    const Case cases[] = {
        {1, 0, baked},
        {2, 32, {0, 0, 32, 34, 128, 128, 130, 254, 255}},
        {4, 0, {0, 32, 32, 32, 128, 128, 128, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " floor " << c.floor);
        fontatlas::BakeResult result;
        result.pixels = baked;
        fontatlas::Coarsen(result, c.step, c.floor);
        EXPECT_EQ(result.pixels, c.want);
    }
}

}  // namespace

// The web build ships the atlas as an opaque grey picture; the renderer must read the
// same distances from it as from the white-with-alpha form, and leave that form alone.
TEST(FontAtlasBake, AGreyAtlasReadsAsTheSameDistancesInAlpha) {
    using engine::render::Image;
    Image grey{3, 1, {0, 0, 0, 255, 128, 128, 128, 255, 255, 255, 255, 255}};
    engine::render::DistanceFieldToAlpha(grey);
    EXPECT_EQ(grey.rgba,
              (std::vector<std::uint8_t>{255, 255, 255, 0, 255, 255, 255, 128, 255, 255, 255, 255}));
    Image withAlpha{2, 1, {255, 255, 255, 0, 255, 255, 255, 200}};
    const auto before = withAlpha.rgba;
    engine::render::DistanceFieldToAlpha(withAlpha);
    EXPECT_EQ(withAlpha.rgba, before);
}
