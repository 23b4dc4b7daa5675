// How well a book's number reads against the book under it, taken from two pictures of
// the same frame: one as drawn, one drawn with the numbers hidden. Where they differ is
// the number; the second picture gives, pixel by pixel, what stands behind it (the cover
// with its shading, a highlight, a hand), so the ratio is the one a player's eye meets.
//
//   LabelSpot spot{"203", {540, 1200}, 30, 2};
//   NumberReading r = ReadNumber(shown, hidden, spot);
//   if (!r.visible || r.ratio < kReadableRatio) ...
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/image_io.h"

namespace number_contrast {

// WCAG AA for text: 4.5:1.
inline constexpr double kReadableRatio = 4.5;

// WCAG relative luminance of an sRGB colour (0-255 channels).
double Luminance(int r, int g, int b);
// WCAG contrast ratio of two relative luminances (1 to 21).
double Ratio(double luminanceA, double luminanceB);

struct LabelSpot {
    std::string name;
    engine::Vec2 centre;  // picture pixels, origin top-left
    float em = 0;         // picture pixels of one em
    int characters = 1;
};

struct NumberReading {
    bool visible = false;  // some of the number's strokes reach the picture
    double ratio = 1;      // median over the strokes' cores
    int corePixels = 0;
};

NumberReading ReadNumber(const engine::render::Image& shown, const engine::render::Image& hidden,
                         const LabelSpot& spot);

// The share of the pixels in a box (picture pixels, origin top-left) that differ between
// two pictures: how much of something drawn in the box reached the screen.
double ChangedShare(const engine::render::Image& with, const engine::render::Image& without, float x0,
                    float y0, float x1, float y1);

}  // namespace number_contrast
