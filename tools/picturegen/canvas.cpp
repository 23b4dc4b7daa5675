/*
 * Paints pictures on the CPU: shapes are built as distance functions with a bounding box, joined
 * by combinators, and sampled pixel by pixel in Canvas::Fill, which blends a paint through the
 * shape's coverage. A combinator captures copies of its inputs, so a shape outlives the ones it
 * was made from. Later fills cover earlier ones, so callers paint from back to front. Pixels stay
 * premultiplied until ToRgba8 divides the alpha out again, on the way to Output::Save and the PNG.
 * Coordinates grow right and down.
 */
#include "tools/picturegen/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>

#include "engine/render/image_io.h"

namespace picturegen {

Rgba Hex(std::uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Up to 1 the channels are scaled; above 1 the excess is the share of white, so 1.12 mixes in 12%
// and 2 or more gives pure white. The white carries c.a, which keeps the alpha unchanged.
Rgba Shade(Rgba c, float factor) {
    if (factor <= 1.0f) return {c.r * factor, c.g * factor, c.b * factor, c.a};
    return Mix(c, {1, 1, 1, c.a}, std::min(factor - 1.0f, 1.0f));
}

Rgba WithAlpha(Rgba c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

Sdf Circle(float cx, float cy, float r) {
    return {[=](float x, float y) { return std::hypot(x - cx, y - cy) - r; },
            {cx - r, cy - r, cx + r, cy + r}};
}

Sdf Box(float cx, float cy, float halfW, float halfH, float radius) {
    return {[=](float x, float y) {
                // Measured from the centre of the corner's circle, so both are negative in the
                // middle. For Box(64, 78, 22, 24, 10) at its centre, qx is -12 and qy -14: hypot
                // gives 0, the second term -12, and taking off the radius gives -22, the distance
                // to the nearest side.
                const float qx = std::abs(x - cx) - halfW + radius;
                const float qy = std::abs(y - cy) - halfH + radius;
                return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
                       radius;
            },
            {cx - halfW, cy - halfH, cx + halfW, cy + halfH}};
}

Sdf Capsule(float ax, float ay, float bx, float by, float radius) {
    return {[=](float x, float y) {
                const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
                const float len2 = dx * dx + dy * dy;
                const float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
                return std::hypot(px - dx * t, py - dy * t) - radius;
            },
            {std::min(ax, bx) - radius, std::min(ay, by) - radius, std::max(ax, bx) + radius,
             std::max(ay, by) + radius}};
}

Sdf Polygon(std::vector<float> xy) {
    Bounds box{1e9f, 1e9f, -1e9f, -1e9f};
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
        box = {std::min(box.x0, xy[i]), std::min(box.y0, xy[i + 1]), std::max(box.x1, xy[i]),
               std::max(box.y1, xy[i + 1])};
    }
    return {[pts = std::move(xy)](float x, float y) {
                const std::size_t n = pts.size() / 2;
                float best = 1e9f;
                bool inside = false;
                // j trails i by one and starts at the last point, so the outline closes by itself.
                // Neighbouring points must differ, since the squared edge length is a divisor
                // below.
                for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
                    const float xi = pts[2 * i], yi = pts[2 * i + 1], xj = pts[2 * j], yj = pts[2 * j + 1];
                    const float ex = xj - xi, ey = yj - yi, wx = x - xi, wy = y - yi;
                    const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
                    best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
                    // Even-odd test: each edge crossed to the right of the point flips inside. The
                    // first condition is false for level edges, so yj - yi is never 0 in the
                    // division.
                    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
                }
                return inside ? -best : best;
            },
            box};
}

Sdf Star(float cx, float cy, float outer, float inner, int points, float turnRadians) {
    std::vector<float> xy;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at -90 degrees, straight up as y grows down, and steps by pi / points: five
        // points give ten corners 36 degrees apart, outer and inner in turn.
        const float angle =
            turnRadians - std::numbers::pi_v<float> / 2 + std::numbers::pi_v<float> * i / points;
        const float r = i % 2 == 0 ? outer : inner;
        xy.push_back(cx + r * std::cos(angle));
        xy.push_back(cy + r * std::sin(angle));
    }
    return Polygon(std::move(xy));
}

Sdf Everywhere() {
    return [](float, float) { return -1e9f; };
}

namespace {
Bounds Expand(Bounds b, float by) {
    return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by};
}
}  // namespace

Sdf Union(const Sdf& a, const Sdf& b) {
    const Bounds box{std::min(a.box.x0, b.box.x0), std::min(a.box.y0, b.box.y0), std::max(a.box.x1, b.box.x1),
                     std::max(a.box.y1, b.box.y1)};
    return {[=](float x, float y) { return std::min(a(x, y), b(x, y)); }, box};
}
Sdf Intersect(const Sdf& a, const Sdf& b) {
    const Bounds box{std::max(a.box.x0, b.box.x0), std::max(a.box.y0, b.box.y0), std::min(a.box.x1, b.box.x1),
                     std::min(a.box.y1, b.box.y1)};
    return {[=](float x, float y) { return std::max(a(x, y), b(x, y)); }, box};
}
Sdf Subtract(const Sdf& a, const Sdf& cut) {
    return {[=](float x, float y) { return std::max(a(x, y), -cut(x, y)); }, a.box};
}
Sdf Grow(const Sdf& a, float by) {
    return {[=](float x, float y) { return a(x, y) - by; }, Expand(a.box, by)};
}
Sdf Outline(const Sdf& a, float width) {
    return {[=](float x, float y) { return std::abs(a(x, y)) - width / 2; }, Expand(a.box, width / 2)};
}
Sdf Move(const Sdf& a, float dx, float dy) {
    const Bounds box{a.box.x0 + dx, a.box.y0 + dy, a.box.x1 + dx, a.box.y1 + dy};
    return {[=](float x, float y) { return a(x - dx, y - dy); }, box};
}

Canvas::Canvas(int width, int height, Rgba fill)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
              Rgba{fill.r * fill.a, fill.g * fill.a, fill.b * fill.a, fill.a}) {}

void Canvas::Fill(const Sdf& shape, const Paint& paint, float softness) {
    // One pixel of margin for the anti-aliased edge, plus the blur.
    const Bounds box = Expand(shape.box, softness + 1.0f);
    // Clamped to the canvas while still float, so a huge box such as Everywhere's becomes 0 to
    // width_, and parts beyond the edge are skipped rather than written.
    const int px0 = static_cast<int>(std::max(0.0f, std::floor(box.x0)));
    const int py0 = static_cast<int>(std::max(0.0f, std::floor(box.y0)));
    const int px1 = static_cast<int>(std::min(static_cast<float>(width_), std::ceil(box.x1)));
    const int py1 = static_cast<int>(std::min(static_cast<float>(height_), std::ceil(box.y1)));
    for (int py = py0; py < py1; ++py) {
        for (int px = px0; px < px1; ++px) {
            const float x = static_cast<float>(px) + 0.5f, y = static_cast<float>(py) + 0.5f;
            // Sampled at pixel centres: at softness 1 a distance of 0 gives 0.5, -0.5 or less
            // gives 1, and 0.5 or more gives 0. At softness 4 the same ramp spans 4 pixels. It is
            // a divisor, so it must be above 0.
            const float coverage = std::clamp(0.5f - shape(x, y) / softness, 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            const Rgba src = paint(x, y);
            const float a = std::clamp(src.a, 0.0f, 1.0f) * coverage;
            Rgba& dst = pixels_[static_cast<std::size_t>(py) * static_cast<std::size_t>(width_) +
                                static_cast<std::size_t>(px)];
            // paint returns straight colour, so it is multiplied by a here, while dst is already
            // premultiplied. White at a = 0.5 over opaque black gives 0.5 grey with alpha 1.
            dst = {src.r * a + dst.r * (1 - a), src.g * a + dst.g * (1 - a), src.b * a + dst.b * (1 - a),
                   a + dst.a * (1 - a)};
        }
    }
}

void Canvas::Fill(const Sdf& shape, Rgba colour, float softness) {
    Fill(
        shape, [colour](float, float) { return colour; }, softness);
}

// Copies premultiplied pixels as they are. No bounds are tested, so the rectangle must lie within
// this canvas.
Canvas Canvas::Crop(int x, int y, int width, int height) const {
    Canvas out(width, height);
    const auto at = [](int r, int c, int w) {
        return static_cast<std::size_t>(r) * static_cast<std::size_t>(w) + static_cast<std::size_t>(c);
    };
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col)
            out.pixels_[at(row, col, width)] = pixels_[at(y + row, x + col, width_)];
    }
    return out;
}

std::vector<std::uint8_t> Canvas::ToRgba8() const {
    std::vector<std::uint8_t> out;
    out.reserve(pixels_.size() * 4);
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (const Rgba& p : pixels_) {
        const float a = std::clamp(p.a, 0.0f, 1.0f);
        // Undoes the premultiplying: r 0.25 at alpha 0.5 becomes 0.5, stored as 128. Alpha 0
        // cannot be divided by, so such a pixel is written as all zeros.
        const float inv = a > 0 ? 1.0f / a : 0.0f;
        out.push_back(byte(p.r * inv));
        out.push_back(byte(p.g * inv));
        out.push_back(byte(p.b * inv));
        out.push_back(byte(a));
    }
    return out;
}

Paint VerticalGradient(Rgba top, Rgba bottom, float y0, float y1) {
    return [=](float, float y) { return Mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}
Paint HorizontalGradient(Rgba left, Rgba right, float x0, float x1) {
    return [=](float x, float) { return Mix(left, right, std::clamp((x - x0) / (x1 - x0), 0.0f, 1.0f)); };
}
Paint RadialGradient(Rgba inner, Rgba outer, float cx, float cy, float radius) {
    return [=](float x, float y) {
        return Mix(inner, outer, std::clamp(std::hypot(x - cx, y - cy) / radius, 0.0f, 1.0f));
    };
}

std::uint64_t Random::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Random::Uniform(float lo, float hi) {
    // The top 24 bits fit a float exactly, giving a fraction from 0 to just below 1. In
    // Uniform(22, 40) a fraction of one half gives 31.
    return lo + (hi - lo) * static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
}

void Output::Save(const std::string& relativePath, const Canvas& canvas) {
    const std::filesystem::path path = std::filesystem::path(root) / relativePath;
    std::error_code ec;
    // A folder error does not throw; it shows up as a failed write below, which sets failed and
    // lets the remaining pictures go on.
    std::filesystem::create_directories(path.parent_path(), ec);
    if (engine::render::WritePng(path.string(), canvas.Width(), canvas.Height(), canvas.ToRgba8())) {
        ++written;
    } else {
        std::fprintf(stderr, "picturegen: cannot write %s\n", path.string().c_str());
        failed = true;
    }
}

}  // namespace picturegen
