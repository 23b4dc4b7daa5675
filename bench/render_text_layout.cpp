// Text layout cost per label, the work the renderer repeats for every text each frame.
#include <benchmark/benchmark.h>

#include "engine/render/text_layout.h"

namespace {

// Builds metrics in code, so the benchmark loads no font file.
engine::render::FontMetrics MakeFont() {
    engine::render::FontMetrics f;
    f.bakeSize = 56;
    f.ascent = 52;
    f.descent = -13;
    f.atlasWidth = 1024;
    f.atlasHeight = 512;
    // Covers printable ASCII, 32 to 126, on a 16-column grid: 'A' is 65, so its column 1 gives 60
    // and its row 4 gives 280.
    for (char32_t c = 32; c < 127; ++c)
        f.glyphs[c] = {c, static_cast<int>(c % 16) * 60, static_cast<int>(c / 16) * 70, 40, 60, 2, -50, 34};
    return f;
}

// Font and box are made before the loop, so only the layout is timed.
void BM_LayoutShortLabel(benchmark::State& state) {
    auto font = MakeFont();
    engine::render::TextBox box;
    box.rect = {0, 0, 300, 100};
    for (auto _ : state) benchmark::DoNotOptimize(engine::render::LayoutText(font, "12", box));
}
BENCHMARK(BM_LayoutShortLabel);

void BM_LayoutWrappedRichText(benchmark::State& state) {
    auto font = MakeFont();
    engine::render::TextBox box;
    box.rect = {0, 0, 820, 140};
    // The benchmark argument switches best fit: 0 is off, 1 is on.
    box.bestFit = state.range(0) != 0;
    box.maxSize = 60;
    const char* text =
        "Drag a book along its shelf. <color=#e05a50>Red</color>, <b>bold</b> and small text wrap.";
    for (auto _ : state) benchmark::DoNotOptimize(engine::render::LayoutText(font, text, box));
}
// Runs both cases, so their difference shows the cost of best fit.
BENCHMARK(BM_LayoutWrappedRichText)->Arg(0)->Arg(1);

}  // namespace
