// FontMetrics: the glyph table of the baked font atlas (tools/fontatlas writes it).
//
// The atlas holds one signed-distance-field picture per glyph, baked at `bakeSize`
// pixels per em: a texel is `onEdge` / 255 on the outline and changes by
// `pixelDistScale` / 255 per baked pixel of distance (inside is larger). Distances are
// kept for `padding` pixels around each glyph, so outlines and bold come from the same
// picture by moving the threshold.
//
//   auto metrics = ParseFontMetrics(jsonText);   // nullopt when the file is malformed
//   const Glyph* g = metrics->Find(U'A');
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine::render {

// Sizes in baked pixels; x/y is the glyph's top-left corner in the atlas (rows top down);
// xoff/yoff place that corner relative to the pen on the baseline (y grows downwards).
struct Glyph {
    char32_t codepoint = 0;
    int x = 0, y = 0, w = 0, h = 0;
    float xoff = 0, yoff = 0;
    float advance = 0;
};

struct FontMetrics {
    float bakeSize = 48;
    float ascent = 0;   // above the baseline, positive
    float descent = 0;  // below the baseline, negative
    float lineGap = 0;
    float padding = 0;
    float onEdge = 128;
    float pixelDistScale = 16;
    int atlasWidth = 0;
    int atlasHeight = 0;
    std::string atlasFile;  // picture file name, next to the metrics file
    std::unordered_map<char32_t, Glyph> glyphs;

    const Glyph* Find(char32_t c) const {
        auto it = glyphs.find(c);
        return it == glyphs.end() ? nullptr : &it->second;
    }
    float lineHeight() const { return ascent - descent + lineGap; }
};

std::optional<FontMetrics> ParseFontMetrics(const std::string& json);
std::string SerializeFontMetrics(const FontMetrics& metrics);

}  // namespace engine::render
