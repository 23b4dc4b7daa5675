// The font atlas baker's steps: which glyphs, the signed-distance bake, the files.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/font_metrics.h"

namespace fontatlas {

// Printable ASCII, whatever the texts: numbers and names are composed at run time, and a
// glyph the atlas lacks is drawn as "?". Every other character comes from the scan (a
// symbol kept "in case" costs the web download a glyph nothing draws).
std::set<char32_t> BaseGlyphs();
// Adds the non-ASCII characters the screens can show from the files below `dir`: every
// one of a .json file (content), and those of a .cpp or .h file's string literals, but
// not of comments nor of a literal an engine::Log call writes or whose line says
// "// log only" after it (log lines are not drawn, and each Hangul syllable costs the web
// download a glyph).
void ScanFolder(const std::string& dir, std::set<char32_t>& out);
void ScanSource(std::string_view source, std::set<char32_t>& out);

struct BakeResult {
    engine::render::FontMetrics metrics;
    std::vector<std::uint8_t> pixels;  // one distance byte per texel, rows top down
    std::vector<char32_t> missing;     // wanted but not in the font
};

// One font the atlas draws from. `only` limits it to those characters (empty: any it has).
struct Source {
    std::string fontBytes;
    std::u32string only;
};

// Each wanted glyph comes from the first source that may give it and has it; the line
// (ascent, descent, gap) is the first unlimited source's, so the sources share one face.
bool Bake(const std::vector<Source>& sources, const std::set<char32_t>& glyphs, float bakeSize,
          BakeResult& out, std::string& error);
bool Bake(const std::string& fontBytes, const std::set<char32_t>& glyphs, float bakeSize, BakeResult& out,
          std::string& error);
// Reads the sources from a JSON list such as [{"file": "/usr/share/fonts/.../A.ttf"},
// {"file": ".../B.ttf", "only": "0123456789"}]; their `only` characters join `glyphs`.
bool LoadSources(const std::string& listJson, std::vector<Source>& sources, std::set<char32_t>& glyphs,
                 std::string& error);
// Lossy, for a download-sized atlas: distances are rounded to the nearest multiple of `step`,
// and those below `floor` (farther out than any outline, thickening and smoothing reach)
// become 0, so the atlas compresses better. Step 1 and floor 0 keep it as baked.
void Coarsen(BakeResult& baked, int step, int floor);
std::string ReadBytes(const std::string& path);  // empty when it cannot be read
bool Write(const BakeResult& baked, const std::string& outDir, std::string& error);

}  // namespace fontatlas
