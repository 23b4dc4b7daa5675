// Bakes the glyphs the game shows into a small signed-distance-field atlas, so the
// bundle carries one picture and a glyph table rather than the whole font.
//   tidyshelf-fontatlas (--font FILE.ttf | --sources LIST.json) --out DIR [--scan DIR]... [--size PX]
//                       [--step N] [--floor V]
// Glyphs: printable ASCII, a few symbols, and every non-ASCII character found in the
// scanned folders' sources and data (characters no font has are counted and skipped).
// LIST.json names several fonts drawn into one face, in order of preference (see
// tools/fontatlas/fonts.json and Bake).
// --step and --floor trade exactness of the distances for a smaller file (see Coarsen).
// Writes DIR/font_atlas.png and DIR/font_atlas.json (engine/render/font_metrics.h).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/fontatlas/baker.h"

namespace {

struct Options {
    std::string font;
    std::string sources;
    std::string out;
    std::vector<std::string> scan;
    float size = 56;
    int step = 1;
    int floor = 0;
};

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i], value = argv[i + 1];
        if (key == "--font")
            o.font = value;
        else if (key == "--sources")
            o.sources = value;
        else if (key == "--out")
            o.out = value;
        else if (key == "--scan")
            o.scan.push_back(value);
        else if (key == "--size")
            o.size = std::strtof(value.c_str(), nullptr);
        else if (key == "--step")
            o.step = std::atoi(value.c_str());
        else if (key == "--floor")
            o.floor = std::atoi(value.c_str());
        else
            return false;
    }
    return argc % 2 == 1 && o.font.empty() != o.sources.empty() && !o.out.empty() && o.size >= 8 &&
           o.step >= 1 && o.step <= 16 && o.floor >= 0 && o.floor < 128;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!ParseArgs(argc, argv, opt)) {
        std::fprintf(
            stderr,
            "usage: tidyshelf-fontatlas (--font FILE.ttf | --sources LIST.json) --out DIR [--scan DIR]... "
            "[--size PX] [--step N] [--floor V]\n");
        return 2;
    }
    std::set<char32_t> wanted = fontatlas::BaseGlyphs();
    std::vector<fontatlas::Source> sources;
    std::string error;
    if (!opt.font.empty()) {
        sources.push_back({fontatlas::ReadBytes(opt.font), {}});
        if (sources.back().fontBytes.empty()) error = "cannot read font " + opt.font;
    } else {
        const std::string list = fontatlas::ReadBytes(opt.sources);
        if (list.empty())
            error = "cannot read " + opt.sources;
        else
            fontatlas::LoadSources(list, sources, wanted, error);
    }
    if (!error.empty()) {
        std::fprintf(stderr, "fontatlas: %s\n", error.c_str());
        return 1;
    }
    for (const auto& dir : opt.scan) fontatlas::ScanFolder(dir, wanted);

    fontatlas::BakeResult baked;
    if (!fontatlas::Bake(sources, wanted, opt.size, baked, error)) {
        std::fprintf(stderr, "fontatlas: %s\n", error.c_str());
        return 1;
    }
    fontatlas::Coarsen(baked, opt.step, opt.floor);
    std::filesystem::create_directories(opt.out);
    if (!fontatlas::Write(baked, opt.out, error)) {
        std::fprintf(stderr, "fontatlas: %s\n", error.c_str());
        return 1;
    }
    std::printf("fontatlas: %zu glyphs in %dx%d, %zu not in the font\n", baked.metrics.glyphs.size(),
                baked.metrics.atlasWidth, baked.metrics.atlasHeight, baked.missing.size());
    return 0;
}
