// Text layout over the baked font: rich-text runs, line breaks, wrapping, alignment and
// best fit, producing one quad per visible glyph. No graphics API: the renderer draws
// the quads, tests check them.
//
//   TextBox box;
//   box.rect = {0, 0, 400, 100};      // layout units, y up (canvas units, or ems of a label)
//   box.fontSize = 40;  box.hAlign = 0.5f;  box.vAlign = 0.5f;
//   TextLayout laid = LayoutText(metrics, "<color=#ff0000>3</color> stars", box);
//
// Rich-text tags: <b>, <i> (drawn upright), <color=#RGB|#RRGGBB|#RRGGBBAA|name>, <size=N>,
// each with its closing tag. Anything else in angle brackets is shown as written.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/font_metrics.h"

namespace engine::render {

struct TextBox {
    Rect rect;
    float fontSize = 40;  // em size in layout units
    float hAlign = 0.5f;  // 0 left, 0.5 centre, 1 right
    float vAlign = 0.5f;  // 0 bottom, 0.5 middle, 1 top
    bool wrap = true;     // break lines that are wider than the rectangle
    bool richText = true;
    bool bold = false;
    Color color = Color::White();
    // Best fit: the largest whole size in [minSize, maxSize] whose lines fit the rectangle.
    bool bestFit = false;
    float minSize = 10;
    float maxSize = 40;
};

struct GlyphQuad {
    Rect quad;             // layout units, y up
    float u0, v0, u1, v1;  // atlas coordinates of the quad's top-left and bottom-right
    Color color;
    bool bold = false;
    float fontSize = 0;  // em size the glyph is drawn at
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    float fontSize = 0;  // after best fit
    int lineCount = 0;
    float width = 0;   // widest line
    float height = 0;  // lines times line height
};

// One character with its style, after rich-text tags are applied.
struct StyledChar {
    char32_t c;
    Color color;
    bool bold;
    float size;
};
std::vector<StyledChar> ParseRichText(const std::string& text, Color color, bool bold, float size,
                                      bool richText);

TextLayout LayoutText(const FontMetrics& font, const std::string& text, const TextBox& box);

}  // namespace engine::render
