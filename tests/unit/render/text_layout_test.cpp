#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/unit/render/test_font.h"

namespace {

using engine::Color;
using engine::render::LayoutText;
using engine::render::TextBox;

TextBox Box(float w, float h, float size = 20) {
    TextBox b;
    b.rect = {100, 200, w, h};
    b.fontSize = size;
    return b;
}

// x of a line's first glyph = pen + xoff (-1 baked px = -1 unit at size 20).
float FirstX(const engine::render::TextLayout& t) {
    return t.quads.front().quad.x + 1;
}
// Top of the first glyph: baseline + 16, and the baseline sits 16 below the block's top.
float BlockTop(const engine::render::TextLayout& t) {
    return t.quads.front().quad.y + t.quads.front().quad.height;
}

TEST(TextLayout, AlignsTheBlockInsideTheRectangle) {
    struct Case {
        float h, v, x, top;
    } cases[] = {
        {0, 1, 100, 300},        // upper left: starts at the left edge, block top at the rectangle top
        {0.5f, 0.5f, 130, 260},  // centre: 40 wide in 100, 20 high in 100
        {1, 0, 160, 220},        // lower right
    };
    auto font = render_test::FixedFont();
    for (const auto& c : cases) {
        TextBox b = Box(100, 100);
        b.hAlign = c.h;
        b.vAlign = c.v;
        auto t = LayoutText(font, "abcd", b);
        ASSERT_EQ(t.quads.size(), 4u);
        EXPECT_FLOAT_EQ(FirstX(t), c.x) << c.h << "," << c.v;
        EXPECT_FLOAT_EQ(BlockTop(t), c.top) << c.h << "," << c.v;
        EXPECT_FLOAT_EQ(t.width, 40);
    }
}

TEST(TextLayout, WrapsAtSpacesBreaksLongWordsAndKeepsLineBreaks) {
    auto font = render_test::FixedFont();
    TextBox b = Box(60, 200);
    b.hAlign = 0;
    auto words = LayoutText(font, "ab cd ef", b);  // "ab cd" is 50 wide; "ab cd ef" would be 80
    EXPECT_EQ(words.lineCount, 2);
    EXPECT_FLOAT_EQ(words.width, 50);

    auto longWord = LayoutText(font, "abcdefghij", b);  // 100 wide in 60: six, then four
    EXPECT_EQ(longWord.lineCount, 2);
    EXPECT_FLOAT_EQ(longWord.quads[6].quad.x + 1, 100);

    auto column = LayoutText(font, "a\nb\nc\n", b);  // a trailing line break is an empty line
    EXPECT_EQ(column.lineCount, 4);
    EXPECT_EQ(column.quads.size(), 3u);
    EXPECT_FLOAT_EQ(column.quads[0].quad.y - column.quads[1].quad.y, 20);

    b.wrap = false;
    EXPECT_EQ(LayoutText(font, "ab cd ef", b).lineCount, 1);
}

TEST(TextLayout, TrailingSpacesDoNotShiftCentredText) {
    auto font = render_test::FixedFont();
    TextBox b = Box(100, 40);
    EXPECT_FLOAT_EQ(FirstX(LayoutText(font, "ab   ", b)), FirstX(LayoutText(font, "ab", b)));
}

TEST(TextLayout, RichTextTagsStyleTheGlyphsAndUnknownTagsShow) {
    auto font = render_test::FixedFont();
    TextBox b = Box(400, 100);
    b.color = Color::White();
    auto t = LayoutText(font, "a<color=#ff0000>b</color><b>c</b><size=40>d</size><u>e", b);
    ASSERT_EQ(t.quads.size(), 8u);  // a b c d, then "<u>" shown as written, then e
    EXPECT_EQ(t.quads[0].color, Color::White());
    EXPECT_EQ(t.quads[1].color, (Color{1, 0, 0, 1}));
    EXPECT_TRUE(t.quads[2].bold);
    EXPECT_FALSE(t.quads[3].bold);
    EXPECT_FLOAT_EQ(t.quads[3].fontSize, 40);
    EXPECT_FLOAT_EQ(t.quads[4].fontSize, 20);

    b.richText = false;
    EXPECT_EQ(LayoutText(font, "<b>x</b>", b).quads.size(), 8u);
}

TEST(TextLayout, ColourTagsTakeNamesAndShortForms) {
    struct Case {
        const char* tag;
        Color color;
    } cases[] = {{"red", {1, 0, 0, 1}}, {"#0f0", {0, 1, 0, 1}}, {"\"#0000ff80\"", {0, 0, 1, 128 / 255.0f}}};
    auto font = render_test::FixedFont();
    for (const auto& c : cases) {
        auto t = LayoutText(font, std::string("<color=") + c.tag + ">x</color>", Box(100, 100));
        ASSERT_EQ(t.quads.size(), 1u) << c.tag;
        EXPECT_EQ(t.quads[0].color, c.color) << c.tag;
    }
}

TEST(TextLayout, BestFitTakesTheLargestSizeThatFits) {
    auto font = render_test::FixedFont();
    TextBox b = Box(100, 30);
    b.bestFit = true;
    b.minSize = 10;
    b.maxSize = 40;
    b.wrap = false;
    // Five characters are half an em wide each: 2.5 em in 100 units -> size 40; 30 high -> 30.
    EXPECT_FLOAT_EQ(LayoutText(font, "abcde", b).fontSize, 30);
    // Twenty characters: 10 em in 100 -> size 10.
    EXPECT_FLOAT_EQ(LayoutText(font, "abcdefghijklmnopqrst", b).fontSize, 10);
    // Nothing fits even at the minimum: the minimum is used.
    EXPECT_FLOAT_EQ(LayoutText(font, std::string(60, 'x'), b).fontSize, 10);
}

TEST(TextLayout, MissingGlyphsFallBackToQuestionMark) {
    auto font = render_test::FixedFont();
    auto t = LayoutText(font,
                        "a\xea\xb0\x80"
                        "b",
                        Box(200, 50));  // a, a Hangul syllable, b
    ASSERT_EQ(t.quads.size(), 3u);
    const auto* q = font.Find(U'?');
    EXPECT_FLOAT_EQ(t.quads[1].u0, static_cast<float>(q->x) / font.atlasWidth);
}

}  // namespace
