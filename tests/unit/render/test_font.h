// A tiny fixed-width font for layout tests: every printable ASCII glyph advances 10 px at
// a bake size of 20 px per em, ascent 16, descent -4, so an em-20 line is 20 units high
// and each character 10 units wide.
#pragma once

#include "engine/render/font_metrics.h"

namespace render_test {

inline engine::render::FontMetrics FixedFont() {
    engine::render::FontMetrics f;
    f.bakeSize = 20;
    f.ascent = 16;
    f.descent = -4;
    f.lineGap = 0;
    f.padding = 2;
    f.atlasWidth = 256;
    f.atlasHeight = 256;
    f.atlasFile = "font_atlas.png";
    for (char32_t c = 0x21; c < 0x7F; ++c)
        f.glyphs[c] = {c,
                       static_cast<int>((c - 0x21) % 16) * 14,
                       static_cast<int>((c - 0x21) / 16) * 22,
                       12,
                       20,
                       -1,
                       -16,
                       10};
    f.glyphs[U' '] = {U' ', 0, 0, 0, 0, 0, 0, 10};
    return f;
}

}  // namespace render_test
