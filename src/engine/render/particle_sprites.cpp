/*
 * Computes a small white RGBA picture pixel by pixel from a formula; the shape lives entirely in
 * the alpha channel.
 */
#include "engine/render/particle_sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::render {

Image SparkleImage(int size) {
    Image img{size, size, {}};
    img.rgba.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres, mapped to -1..1, keep the picture symmetric: for size 32,
            // x = 0 gives -0.96875 and x = 31 gives 0.96875.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1;
            const float r2 = u * u + v * v;
            const float core = std::exp(-r2 * 12.0f);
            const float rays = std::exp(-std::fabs(u) * 16.0f) * std::exp(-std::fabs(v) * 2.6f) +
                               std::exp(-std::fabs(v) * 16.0f) * std::exp(-std::fabs(u) * 2.6f);
            // Brings the rays to zero at the unit circle. Without it a ray would still have about
            // 0.07 alpha at the border and end in a visible cut.
            const float edge = std::clamp(1.0f - std::sqrt(r2), 0.0f, 1.0f);
            const float a = std::clamp(core + 0.9f * rays * edge, 0.0f, 1.0f);
            const size_t at =
                (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
            img.rgba[at] = img.rgba[at + 1] = img.rgba[at + 2] = 255;
            img.rgba[at + 3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
        }
    return img;
}

}  // namespace engine::render
