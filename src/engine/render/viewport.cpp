/*
 * Stateless conversions between window, framebuffer and picture coordinates. The viewport used for
 * drawing must also be the one passed to WindowToScreen, or pointer positions drift from the
 * picture.
 */
#include "engine/render/viewport.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

Viewport LetterboxViewport(int fbW, int fbH) {
    if (fbW <= 0 || fbH <= 0) return {};
    // Integer arithmetic keeps the picture exactly 9:16 up to one pixel of rounding.
    int w = fbW, h = static_cast<int>(static_cast<long long>(fbW) * kAspectHeight / kAspectWidth);
    // Full width is tried first, then full height. For 1920 x 1080 the height would be 3413, so
    // the picture becomes 607 x 1080 at x 656.
    if (h > fbH) {
        h = fbH;
        w = static_cast<int>(static_cast<long long>(fbH) * kAspectWidth / kAspectHeight);
    }
    w = std::max(w, 1);
    h = std::max(h, 1);
    return {(fbW - w) / 2, (fbH - h) / 2, w, h};
}

Viewport PortraitViewport(int fbW, int fbH) {
    if (fbW <= 0 || fbH <= 0) return {};
    // Cross-multiplying compares the aspects without rounding, and the wide type prevents
    // overflow.
    if (static_cast<long long>(fbH) * kAspectWidth >= static_cast<long long>(fbW) * kAspectHeight)
        return {0, 0, fbW, fbH};
    return LetterboxViewport(fbW, fbH);
}

Vec2 WindowToScreen(double wx, double wy, int winW, int winH, int fbW, int fbH, const Viewport& vp) {
    double sx = winW > 0 ? static_cast<double>(fbW) / winW : 1.0;
    double sy = winH > 0 ? static_cast<double>(fbH) / winH : 1.0;
    double fx = wx * sx;
    double fy = (winH - wy) * sy;  // flip to bottom-left origin
    return {static_cast<float>(fx - vp.x), static_cast<float>(fy - vp.y)};
}

void FitPortraitWindow(int areaW, int areaH, int& outW, int& outH) {
    constexpr int kRefW = 1080, kRefH = 1920;
    double scale = std::min({1.0, static_cast<double>(areaW) / kRefW, static_cast<double>(areaH) / kRefH});
    // Rounding the width down to a multiple of 9 makes the height exact: a 1000 x 1000 area gives
    // 558 x 992.
    outW = std::max(kAspectWidth, static_cast<int>(std::floor(kRefW * scale / kAspectWidth)) * kAspectWidth);
    outH = outW / kAspectWidth * kAspectHeight;
}

}  // namespace engine::render
