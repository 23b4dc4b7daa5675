#include "app/number_contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace number_contrast {

namespace {

double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

struct Pixel {
    int r, g, b;
};

// Smaller differences are the rasteriser's noise and the faint rim of a glyph's edge.
constexpr int kStrokeStep = 24;

Pixel At(const engine::render::Image& img, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4;
    return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]};
}

double LuminanceOf(Pixel p) {
    return Luminance(p.r, p.g, p.b);
}

int Step(Pixel a, Pixel b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// A glyph's core: the pixels that moved at least this share of the most any pixel moved.
constexpr double kCoreShare = 0.75;
constexpr int kFewestCorePixels = 6;

}  // namespace

double Luminance(int r, int g, int b) {
    return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b);
}

double Ratio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

NumberReading ReadNumber(const engine::render::Image& shown, const engine::render::Image& hidden,
                         const LabelSpot& spot) {
    NumberReading out;
    if (shown.width != hidden.width || shown.height != hidden.height || spot.em <= 0) return out;
    // Generous around the glyphs: only pixels the number changed count, so the cover's
    // edge or a neighbour inside the box does not.
    const float halfW = spot.em * (0.35f * static_cast<float>(spot.characters) + 0.4f);
    const float halfH = spot.em * 0.8f;
    const int x0 = std::max(0, static_cast<int>(spot.centre.x - halfW));
    const int x1 = std::min(shown.width - 1, static_cast<int>(spot.centre.x + halfW));
    const int y0 = std::max(0, static_cast<int>(spot.centre.y - halfH));
    const int y1 = std::min(shown.height - 1, static_cast<int>(spot.centre.y + halfH));

    struct Stroke {
        double with, behind;
    };
    std::vector<Stroke> strokes;
    double most = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Pixel s = At(shown, x, y), h = At(hidden, x, y);
            if (Step(s, h) < kStrokeStep) continue;
            const Stroke k{LuminanceOf(s), LuminanceOf(h)};
            strokes.push_back(k);
            most = std::max(most, std::fabs(k.with - k.behind));
        }
    std::vector<double> ratios;
    for (const Stroke& k : strokes)
        if (std::fabs(k.with - k.behind) >= kCoreShare * most) ratios.push_back(Ratio(k.with, k.behind));
    out.corePixels = static_cast<int>(ratios.size());
    out.visible = out.corePixels >= kFewestCorePixels;
    if (ratios.empty()) return out;
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2),
                     ratios.end());
    out.ratio = ratios[ratios.size() / 2];
    return out;
}

double ChangedShare(const engine::render::Image& with, const engine::render::Image& without, float x0,
                    float y0, float x1, float y1) {
    if (with.width != without.width || with.height != without.height) return 0;
    const int ix0 = std::max(0, static_cast<int>(x0)), ix1 = std::min(with.width - 1, static_cast<int>(x1));
    const int iy0 = std::max(0, static_cast<int>(y0)), iy1 = std::min(with.height - 1, static_cast<int>(y1));
    if (ix1 < ix0 || iy1 < iy0) return 0;
    int changed = 0;
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x)
            if (Step(At(with, x, y), At(without, x, y)) >= kStrokeStep) ++changed;
    // Against the whole box, off-screen parts included: a marker cut off by the edge is hidden too.
    const double area = std::max(1.0, static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1));
    return changed / area;
}

}  // namespace number_contrast
