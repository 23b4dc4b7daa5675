/*
 * Turns a UTF-8 string and a TextBox into positioned glyph quads, keeping no state between calls.
 * ParseRichText flattens the tags into one styled character per code point, BreakLines splits
 * those into measured lines, and Place walks the lines from the top down and emits the quads.
 * Advance serves both the measuring and the pen movement, so the widths used for wrapping and
 * alignment agree with where glyphs land. LayoutText runs this chain once for a fixed size, or
 * once per candidate size for best fit, with Fits as the test.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/text/utf8.h"

namespace engine::render {

namespace {

constexpr float kBoldExtraAdvance = 0.04f;  // ems: the thickened strokes need a little room

struct NamedColor {
    const char* name;
    Color color;
};
// Names match exactly, including case. "green" is the half-bright shade and "lime" the full one.
constexpr NamedColor kNamedColors[] = {
    {"black", {0, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 0.92f, 0.016f, 1}},
    {"orange", {1, 0.65f, 0, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
    {"brown", {0.65f, 0.16f, 0.16f, 1}},
    {"silver", {0.75f, 0.75f, 0.75f, 1}},
};

// Strips one matching pair of quotes, then tries hex, then the name table. A false result makes
// ApplyTag reject the tag, so it is shown as text.
bool ParseColor(std::string v, Color& out) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    // Short hex doubles each digit: "#f80" becomes "#ff8800", and with alpha "#f808" becomes
    // "#ff880088".
    if (!v.empty() && v[0] == '#' && (v.size() == 4 || v.size() == 5)) {
        std::string longForm = "#";
        for (size_t i = 1; i < v.size(); ++i) longForm += std::string(2, v[i]);
        v = longForm;
    }
    if (!v.empty() && v[0] == '#') return Color::FromHex(v.c_str(), out);
    for (const auto& n : kNamedColors)
        if (v == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

// Style in force at the current character. The bottom entry of colors and sizes is the caller's
// default and must stay, because ParseRichText reads back() for every character. Bold and italic
// are nesting counts, so "<b><b>" needs two closing tags.
struct StyleStack {
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0;
    int italic = 0;
};

// Applies the tag between '<' and '>' (exclusive); false when it is not a known tag.
bool ApplyTag(const std::string& tag, StyleStack& st) {
    if (tag == "b") return ++st.bold, true;
    // Stopping at zero keeps a stray closing tag from cancelling a later opening one.
    if (tag == "/b") return st.bold = std::max(0, st.bold - 1), true;
    if (tag == "i") return ++st.italic, true;
    if (tag == "/i") return st.italic = std::max(0, st.italic - 1), true;
    if (tag == "/color") {
        // A surplus closing tag is swallowed without popping the default colour.
        if (st.colors.size() > 1) st.colors.pop_back();
        return true;
    }
    if (tag == "/size") {
        if (st.sizes.size() > 1) st.sizes.pop_back();
        return true;
    }
    if (tag.rfind("color=", 0) == 0) {
        Color c;
        if (!ParseColor(tag.substr(6), c)) return false;
        st.colors.push_back(c);
        return true;
    }
    if (tag.rfind("size=", 0) == 0) {
        std::string v = tag.substr(5);
        char* end = nullptr;
        float s = std::strtof(v.c_str(), &end);
        // Parsing stops at the first character that is not part of a number, so "20px" gives 20.
        // Text without a leading number, zero and negative sizes are rejected.
        if (end == v.c_str() || s <= 0) return false;
        st.sizes.push_back(s);
        return true;
    }
    return false;
}

// The width is a running sum while the line is being filled; BreakLines recomputes it once
// trailing spaces are gone.
struct Line {
    std::vector<StyledChar> chars;
    float width = 0;
};

// Glyph metrics are in baked pixels, so they are scaled by size / bakeSize: an advance of 20 baked
// at 40 gives 30 at size 60. A tab is four spaces wide. A missing glyph measures as '?', or as
// half an em when the font lacks that too.
float Advance(const FontMetrics& font, const StyledChar& ch) {
    if (ch.c == U'\t') {
        const Glyph* space = font.Find(U' ');
        return 4 * (space ? space->advance : font.bakeSize * 0.3f) * ch.size / font.bakeSize;
    }
    const Glyph* g = font.Find(ch.c);
    if (!g) g = font.Find(U'?');
    float adv = g ? g->advance * ch.size / font.bakeSize : ch.size * 0.5f;
    return adv + (ch.bold ? kBoldExtraAdvance * ch.size : 0.0f);
}

float WidthOf(const FontMetrics& font, const std::vector<StyledChar>& chars) {
    float w = 0;
    for (const auto& c : chars) w += Advance(font, c);
    return w;
}

// Greedy wrapping: break at the last space that fits, or before the character that does
// not fit when a word is wider than the line.
std::vector<Line> BreakLines(const FontMetrics& font, const std::vector<StyledChar>& chars, float maxWidth,
                             bool wrap) {
    std::vector<Line> lines(1);
    for (const auto& ch : chars) {
        if (ch.c == U'\n') {
            lines.emplace_back();
            continue;
        }
        if (ch.c == U'\r') continue;
        Line* line = &lines.back();
        float adv = Advance(font, ch);
        // A space never starts a new line; it hangs past the edge and is trimmed at the end. An
        // empty line accepts any character, so a box narrower than one glyph still makes progress.
        // The small tolerance absorbs rounding in the summed width.
        if (wrap && ch.c != U' ' && !line->chars.empty() && line->width + adv > maxWidth + 1e-4f) {
            // If the last 'b' of "aa bb" does not fit, the line keeps "aa", the next line starts
            // with the "b" already placed, and the space between them is dropped. Without a space,
            // the next line starts empty and takes just the new character.
            auto space = std::find_if(line->chars.rbegin(), line->chars.rend(),
                                      [](const StyledChar& c) { return c.c == U' '; });
            Line next;
            if (space != line->chars.rend()) {
                auto cut = space.base();  // first character after the space
                next.chars.assign(cut, line->chars.end());
                line->chars.erase(cut - 1, line->chars.end());
            }
            line->width = WidthOf(font, line->chars);
            next.width = WidthOf(font, next.chars);
            // Adding a line can reallocate the vector, so the line pointer must be fetched again
            // before it is used.
            lines.push_back(std::move(next));
            line = &lines.back();
        }
        line->chars.push_back(ch);
        line->width += adv;
    }
    // Trailing spaces take no room at the end of a line (they would shift centred text).
    for (auto& l : lines) {
        while (!l.chars.empty() && l.chars.back().c == U' ') l.chars.pop_back();
        l.width = WidthOf(font, l.chars);
    }
    return lines;
}

// The largest character sets the height, but never below the base size. Empty lines therefore keep
// their height.
float LineHeightOf(const FontMetrics& font, const Line& line, float baseSize) {
    float size = baseSize;
    for (const auto& c : line.chars) size = std::max(size, c.size);
    return font.lineHeight() * size / font.bakeSize;
}

TextLayout Place(const FontMetrics& font, const std::vector<Line>& lines, const TextBox& box, float size) {
    TextLayout out;
    out.fontSize = size;
    out.lineCount = static_cast<int>(lines.size());
    std::vector<float> heights;
    for (const auto& l : lines) {
        heights.push_back(LineHeightOf(font, l, size));
        out.height += heights.back();
        out.width = std::max(out.width, l.width);
    }
    const Rect& r = box.rect;
    // Top edge of the text block, with y up. For a rectangle at y 0 of height 100 and text 40
    // high, vAlign 1 gives 100, 0.5 gives 70 and 0 gives 40.
    float top = r.y + out.height + box.vAlign * (r.height - out.height);
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        // Recovers size / bakeSize of the line's largest character, so mixed sizes share one
        // baseline placed for the largest.
        float scaleOfLine = heights[li] / font.lineHeight();
        float baseline = top - font.ascent * scaleOfLine - font.lineGap * 0.5f * scaleOfLine;
        top -= heights[li];
        // Each line is aligned by its own width. A line wider than the rectangle makes the gap
        // negative and, when centred, sticks out equally on both sides.
        float pen = r.x + box.hAlign * (r.width - line.width);
        for (const auto& ch : line.chars) {
            const Glyph* g = font.Find(ch.c);
            if (!g) g = font.Find(U'?');
            float s = ch.size / font.bakeSize;
            // Glyphs without pixels, such as spaces, emit no quad but still move the pen.
            if (g && g->w > 0 && g->h > 0) {
                GlyphQuad q;
                // The yoff value runs downward from the baseline to the glyph's top, while layout
                // y runs up. With yoff -30 and h 30 the quad's bottom sits exactly on the
                // baseline.
                q.quad = {pen + g->xoff * s, baseline - (g->yoff + g->h) * s, g->w * s, g->h * s};
                q.u0 = static_cast<float>(g->x) / font.atlasWidth;
                q.v0 = static_cast<float>(g->y) / font.atlasHeight;
                q.u1 = static_cast<float>(g->x + g->w) / font.atlasWidth;
                q.v1 = static_cast<float>(g->y + g->h) / font.atlasHeight;
                q.color = ch.color;
                q.bold = ch.bold;
                q.fontSize = ch.size;
                out.quads.push_back(q);
            }
            pen += Advance(font, ch);
        }
    }
    return out;
}

// Width is checked as well because unwrapped lines, or a single glyph wider than the box, can
// exceed it.
bool Fits(const FontMetrics& font, const std::vector<Line>& lines, const TextBox& box, float size) {
    float h = 0, w = 0;
    for (const auto& l : lines) {
        h += LineHeightOf(font, l, size);
        w = std::max(w, l.width);
    }
    return h <= box.rect.height + 1e-3f && w <= box.rect.width + 1e-3f;
}

}  // namespace

std::vector<StyledChar> ParseRichText(const std::string& text, Color color, bool bold, float size,
                                      bool richText) {
    std::vector<StyledChar> out;
    StyleStack st;
    st.colors.push_back(color);
    st.sizes.push_back(size);
    std::u32string cps = engine::text::DecodeUtf8(text);
    for (size_t i = 0; i < cps.size(); ++i) {
        if (richText && cps[i] == U'<') {
            size_t close = cps.find(U'>', i + 1);
            if (close != std::u32string::npos) {
                std::string tag;
                for (size_t k = i + 1; k < close; ++k) engine::text::AppendUtf8(tag, cps[k]);
                // When the tag is rejected, just the '<' is emitted and scanning resumes at the
                // next character. In "<3 <b>x</b>" the first candidate is "3 <b", which fails, and
                // the real "<b>" is still found afterwards.
                if (ApplyTag(tag, st)) {
                    i = close;
                    continue;
                }
            }
        }
        out.push_back({cps[i], st.colors.back(), bold || st.bold > 0, st.sizes.back()});
    }
    return out;
}

TextLayout LayoutText(const FontMetrics& font, const std::string& text, const TextBox& box) {
    auto styled = [&](float size) {
        // <size=N> is absolute at the box's size; best fit scales it along with the rest.
        float base = box.fontSize > 0 ? box.fontSize : size;
        auto chars = ParseRichText(text, box.color, box.bold, base, box.richText);
        // With a box size of 40 and a trial size of 30, "<size=20>" comes out at 15. If the box
        // has no positive size, the trial size is the base and nothing is rescaled.
        if (size != base)
            for (auto& c : chars) c.size *= size / base;
        return chars;
    };
    if (box.bestFit && box.maxSize > 0) {
        float lo = std::max(1.0f, std::min(box.minSize, box.maxSize));
        // Tries whole sizes downward, re-wrapping at each because line breaks depend on size. The
        // last candidate is returned even if it does not fit: with a minimum of 10.5 that is 11.
        // If the range holds no whole size, the fixed size below is used.
        for (float s = std::floor(box.maxSize); s >= lo; s -= 1.0f) {
            auto lines = BreakLines(font, styled(s), box.rect.width, box.wrap);
            if (Fits(font, lines, box, s) || s - 1.0f < lo) return Place(font, lines, box, s);
        }
    }
    float size = box.fontSize;
    return Place(font, BreakLines(font, styled(size), box.rect.width, box.wrap), box, size);
}

}  // namespace engine::render
