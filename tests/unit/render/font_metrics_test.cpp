/*
 * Checks the font metrics reader against its writer: a fixed test font must come back from its
 * serialized form unchanged in the values compared, and broken input must be refused.
 */
#include "engine/render/font_metrics.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/unit/render/test_font.h"

namespace {

using engine::render::ParseFontMetrics;
using engine::render::SerializeFontMetrics;

TEST(FontMetrics, SurvivesTheRoundTripThroughItsFile) {
    auto font = render_test::FixedFont();
    auto back = ParseFontMetrics(SerializeFontMetrics(font));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->glyphs.size(), font.glyphs.size());
    EXPECT_FLOAT_EQ(back->lineHeight(), 20);
    const auto* g = back->Find(U'Q');
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->x, font.Find(U'Q')->x);
    EXPECT_FLOAT_EQ(g->advance, 10);
}

TEST(FontMetrics, RejectsMalformedFiles) {
    // Each helper below edits its own copy of this valid document, so a refusal can only come from
    // the one key removed or the one glyph added.
    auto good = nlohmann::json::parse(SerializeFontMetrics(render_test::FixedFont()));
    auto without = [&](const char* key) {
        auto j = good;
        j.erase(key);
        return j.dump();
    };
    auto withGlyph = [&](nlohmann::json glyph) {
        auto j = good;
        j["glyphs"].push_back(glyph);
        return j.dump();
    };
    // The edge values sit close to the limits: 250 + 12 = 262 passes the atlas width of 256, and
    // 1114112 is 0x110000, one past the last code point U+10FFFF.
    const std::string cases[] = {
        "",
        "not json",
        "[]",
        without("atlasWidth"),
        without("glyphs"),
        withGlyph({65, 250, 0, 12, 20, 0, 0, 10}),  // runs off the 256-wide atlas
        withGlyph({65, -1, 0, 12, 20, 0, 0, 10}),   // negative position
        withGlyph({65, 0, 0, 12}),                  // too short
        withGlyph({1114112, 0, 0, 1, 1, 0, 0, 1}),  // beyond Unicode
        withGlyph({"A", 0, 0, 1, 1, 0, 0, 1}),      // not a number
    };
    for (const auto& c : cases) EXPECT_FALSE(ParseFontMetrics(c)) << c.substr(0, 60);
}

}  // namespace
