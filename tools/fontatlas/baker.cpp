#include "tools/fontatlas/baker.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/core/json.h"
#include "engine/render/image_io.h"
#include "engine/text/utf8.h"

// The packer first: stb_truetype brings a stand-in of its own unless it is already there.
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace fontatlas {

namespace {
constexpr int kPadding = 8;
constexpr unsigned char kOnEdge = 128;
// 128 / 8 = 16 levels per pixel, so the field falls from 128 on the outline to 0 at 8 pixels
// outside, exactly where the padding ends.
constexpr float kPixelDistScale = static_cast<float>(kOnEdge) / kPadding;
constexpr int kAtlasWidth = 1024;
constexpr int kSpacing = 1;
constexpr const char* kAtlasFile = "font_atlas.png";

// A glyph without an outline, such as the space, keeps w and h at 0 and an empty sdf, but still
// carries its advance.
struct Bitmap {
    char32_t c;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    float advance = 0;
    std::vector<std::uint8_t> sdf;
};

// Tries heights 128, 256 and so on up to 4096, and leaves the first that holds everything in
// height. Each try writes the rectangles' positions afresh, so those of a failed try do not
// matter.
bool Pack(std::vector<Bitmap>& bitmaps, std::vector<stbrp_rect>& rects, int& height) {
    rects.clear();
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        stbrp_rect r{};
        // The id leads from a packed rectangle back to its bitmap; Bake relies on it when copying
        // pixels.
        r.id = static_cast<int>(i);
        r.w = bitmaps[i].w + kSpacing;
        r.h = bitmaps[i].h + kSpacing;
        rects.push_back(r);
    }
    for (height = 128; height <= 4096; height *= 2) {
        // One node per atlas column lets the packer use exact widths; with fewer nodes it may
        // round them up and waste space.
        std::vector<stbrp_node> nodes(kAtlasWidth);
        stbrp_context ctx;
        stbrp_init_target(&ctx, kAtlasWidth, height, nodes.data(), static_cast<int>(nodes.size()));
        if (stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()))) return true;
    }
    return false;
}
}  // namespace

std::set<char32_t> BaseGlyphs() {
    std::set<char32_t> s;
    for (char32_t c = 0x20; c < 0x7F; ++c) s.insert(c);
    return s;
}

namespace {

void AddNonAscii(std::string_view text, std::set<char32_t>& out) {
    for (char32_t c : engine::text::DecodeUtf8(std::string(text)))
        if (c >= 0x80 && c != 0xFFFD) out.insert(c);
}

// A literal that is an engine::Log call's own text goes to the log only.
bool InLogCall(std::string_view statement) {
    for (const char* call : {"Log::Info(", "Log::Warning(", "Log::Error("})
        if (statement.find(call) != std::string_view::npos) return true;
    return false;
}

// Where the literal opened at `at` (its quote) ends, one past its closing quote; `body`
// gets its text. Raw literals (R"tag(...)tag") keep their text as written.
size_t LiteralEnd(std::string_view src, size_t at, std::string_view& body) {
    if (at > 0 && src[at - 1] == 'R') {
        const size_t open = src.find('(', at);
        if (open == std::string_view::npos) return src.size();
        const std::string close = ")" + std::string(src.substr(at + 1, open - at - 1)) + "\"";
        const size_t end = src.find(close, open);
        if (end == std::string_view::npos) return src.size();
        body = src.substr(open + 1, end - open - 1);
        return end + close.size();
    }
    size_t i = at + 1;
    while (i < src.size() && src[i] != '"' && src[i] != '\n') i += src[i] == '\\' ? 2 : 1;
    body = src.substr(at + 1, std::min(i, src.size()) - at - 1);
    return std::min(i + 1, src.size());
}

// A literal that reaches the log through a name or a call (a label, a function's answer)
// says so on its line: "// log only" after it.
bool MarkedLogOnly(std::string_view src, size_t literalEnd) {
    const size_t lineEnd = std::min(src.find('\n', literalEnd), src.size());
    return src.substr(literalEnd, lineEnd - literalEnd).find("// log only") != std::string_view::npos;
}

}  // namespace

void ScanSource(std::string_view src, std::set<char32_t>& out) {
    size_t statement = 0;  // where the statement around the current point starts
    for (size_t i = 0; i < src.size();) {
        const char c = src[i];
        if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
            i = std::min(src.find('\n', i), src.size());
        } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
            const size_t end = src.find("*/", i + 2);
            i = end == std::string_view::npos ? src.size() : end + 2;
        } else if (c == '\'' && !(i > 0 && std::isdigit(static_cast<unsigned char>(src[i - 1])))) {
            ++i;
            while (i < src.size() && src[i] != '\'' && src[i] != '\n') i += src[i] == '\\' ? 2 : 1;
            ++i;
        } else if (c == '"') {
            std::string_view body;
            const size_t end = LiteralEnd(src, i, body);
            if (!InLogCall(src.substr(statement, i - statement)) && !MarkedLogOnly(src, end))
                AddNonAscii(body, out);
            i = end;
        } else {
            if (c == ';' || c == '{' || c == '}') statement = i + 1;
            ++i;
        }
    }
}

void ScanFolder(const std::string& dir, std::set<char32_t>& out) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        auto ext = it->path().extension().string();
        if (ext != ".cpp" && ext != ".h" && ext != ".json") continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (ext == ".json")
            AddNonAscii(text.str(), out);  // content: every string is a text
        else
            ScanSource(text.str(), out);
    }
}

namespace {
struct OpenSource {
    stbtt_fontinfo info{};
    // Points into the caller's Source; an empty string means the source may give any character it
    // has.
    const std::u32string* only = nullptr;
    float scale = 1;
    bool Gives(char32_t c) const {
        const bool allowed = only->empty() || only->find(c) != std::u32string::npos;
        // Glyph index 0 is the font's missing-glyph shape, so it counts as not having the
        // character and lets a later source supply it.
        return allowed && stbtt_FindGlyphIndex(&info, static_cast<int>(c)) != 0;
    }
};

Bitmap Render(const OpenSource& src, char32_t c) {
    Bitmap b;
    b.c = c;
    const int cp = static_cast<int>(c);
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&src.info, cp, &adv, &lsb);
    b.advance = static_cast<float>(adv) * src.scale;
    // The returned box and offsets already include the padding on all sides: a 10 x 14 outline box
    // comes back as 26 x 30.
    unsigned char* sdf = stbtt_GetCodepointSDF(&src.info, src.scale, cp, kPadding, kOnEdge, kPixelDistScale,
                                               &b.w, &b.h, &b.xoff, &b.yoff);
    if (sdf) {
        b.sdf.assign(sdf, sdf + static_cast<size_t>(b.w) * static_cast<size_t>(b.h));
        stbtt_FreeSDF(sdf, nullptr);
    } else {
        b.w = b.h = 0;
    }
    return b;
}
}  // namespace

bool Bake(const std::string& fontBytes, const std::set<char32_t>& glyphs, float bakeSize, BakeResult& out,
          std::string& error) {
    return Bake(std::vector<Source>{{fontBytes, {}}}, glyphs, bakeSize, out, error);
}

// The order of sources is their priority. A character that no source gives is listed in
// out.missing and does not fail the bake. Neither that list nor the glyph table is cleared first,
// so pass a fresh BakeResult.
bool Bake(const std::vector<Source>& sources, const std::set<char32_t>& glyphs, float bakeSize,
          BakeResult& out, std::string& error) {
    // Sized once up front, because lineFrom points into it. Each fontinfo also keeps a pointer to
    // its source's bytes, so sources must stay unchanged until the rendering is done.
    std::vector<OpenSource> open(sources.size());
    const OpenSource* lineFrom = nullptr;
    for (size_t i = 0; i < sources.size(); ++i) {
        const auto* data = reinterpret_cast<const unsigned char*>(sources[i].fontBytes.data());
        if (sources[i].fontBytes.empty() ||
            !stbtt_InitFont(&open[i].info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
            error = "source " + std::to_string(i + 1) + " is not a TrueType font";
            return false;
        }
        open[i].only = &sources[i].only;
        // Each source has its own scale, so fonts with different units per em match in size: at 50
        // pixels per em, 1000 units give 0.05 and 2000 give 0.025.
        open[i].scale = stbtt_ScaleForMappingEmToPixels(&open[i].info, bakeSize);
        // Line metrics come from the first unrestricted source, so a font brought in for a few
        // symbols does not set the line height unless every source is restricted.
        if (!lineFrom && sources[i].only.empty()) lineFrom = &open[i];
    }
    if (open.empty()) {
        error = "no font to bake";
        return false;
    }
    if (!lineFrom) lineFrom = &open.front();
    std::vector<Bitmap> bitmaps;
    for (char32_t c : glyphs) {
        auto src = std::find_if(open.begin(), open.end(), [c](const OpenSource& o) { return o.Gives(c); });
        if (src == open.end())
            out.missing.push_back(c);
        else
            bitmaps.push_back(Render(*src, c));
    }
    std::vector<stbrp_rect> rects;
    int height = 0;
    if (!Pack(bitmaps, rects, height)) {
        error = "glyphs do not fit a 1024 x 4096 atlas";
        return false;
    }
    auto& m = out.metrics;
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&lineFrom->info, &ascent, &descent, &lineGap);
    m.bakeSize = bakeSize;
    m.ascent = static_cast<float>(ascent) * lineFrom->scale;
    m.descent = static_cast<float>(descent) * lineFrom->scale;
    m.lineGap = static_cast<float>(lineGap) * lineFrom->scale;
    m.padding = kPadding;
    m.onEdge = kOnEdge;
    m.pixelDistScale = kPixelDistScale;
    m.atlasWidth = kAtlasWidth;
    m.atlasHeight = height;
    m.atlasFile = kAtlasFile;
    out.pixels.assign(static_cast<size_t>(kAtlasWidth) * static_cast<size_t>(height), 0);
    for (const auto& r : rects) {
        const Bitmap& b = bitmaps[static_cast<size_t>(r.id)];
        for (int y = 0; y < b.h; ++y) {
            const std::ptrdiff_t from = static_cast<std::ptrdiff_t>(y) * b.w;
            // Row 3 of a glyph packed at x 100, y 20 starts at (20 + 3) * 1024 + 100 = 23652.
            const std::ptrdiff_t to = (static_cast<std::ptrdiff_t>(r.y) + y) * kAtlasWidth + r.x;
            std::copy_n(b.sdf.begin() + from, b.w, out.pixels.begin() + to);
        }
        m.glyphs[b.c] = {b.c,      r.x, r.y, b.w, b.h, static_cast<float>(b.xoff), static_cast<float>(b.yoff),
                         b.advance};
    }
    return true;
}

// An unreadable file and an empty one both give an empty string, which LoadSources reports as an
// error.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool LoadSources(const std::string& listJson, std::vector<Source>& sources, std::set<char32_t>& glyphs,
                 std::string& error) {
    // With exceptions off, malformed JSON gives a discarded value, which is not an array and so
    // fails the next check.
    auto list = engine::Json::parse(listJson, nullptr, false);
    if (!list.is_array() || list.empty())
        return error = "the font list is not a JSON array of sources", false;
    for (const auto& entry : list) {
        if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string())
            return error = "a font source without its \"file\"", false;
        Source src;
        const std::string file = entry["file"].get<std::string>();
        src.fontBytes = ReadBytes(file);
        if (src.fontBytes.empty()) return error = "cannot read font " + file, false;
        if (entry.contains("only")) {
            if (!entry["only"].is_string()) return error = "\"only\" of " + file + " is not a string", false;
            src.only = engine::text::DecodeUtf8(entry["only"].get<std::string>());
            // The listed characters are also requested, so they are baked even when no scanned
            // file uses them.
            glyphs.insert(src.only.begin(), src.only.end());
        }
        sources.push_back(std::move(src));
    }
    return true;
}

// Rounds each value to the nearest multiple of step: with step 16, 135 becomes 128 and 136 becomes
// 144. The floor is compared with the value before rounding, and 250 would round to 256, hence the
// cap at 255.
void Coarsen(BakeResult& baked, int step, int floor) {
    if (step < 1) step = 1;
    for (auto& v : baked.pixels) {
        const int nearest = (v + step / 2) / step * step;
        v = v < floor ? 0 : static_cast<std::uint8_t>(std::min(nearest, 255));
    }
}

// Writes the PNG first and then the metrics, so a failure on the JSON leaves the new image in
// place.
bool Write(const BakeResult& baked, const std::string& outDir, std::string& error) {
    const auto& m = baked.metrics;
    // The distance goes into alpha (white glyphs), so the atlas also reads as a picture.
    std::vector<std::uint8_t> rgba(baked.pixels.size() * 4, 255);
    for (size_t i = 0; i < baked.pixels.size(); ++i) rgba[i * 4 + 3] = baked.pixels[i];
    auto dir = std::filesystem::path(outDir);
    if (!engine::render::WritePng((dir / m.atlasFile).string(), m.atlasWidth, m.atlasHeight, rgba)) {
        error = "cannot write " + (dir / m.atlasFile).string();
        return false;
    }
    std::ofstream json(dir / "font_atlas.json", std::ios::binary);
    json << engine::render::SerializeFontMetrics(m);
    if (!json) {
        error = "cannot write " + (dir / "font_atlas.json").string();
        return false;
    }
    return true;
}

}  // namespace fontatlas
