// A tiny software painter for the picture generator: shapes are signed distance
// functions in pixel units (negative inside), painted with analytic anti-aliasing
// and composited "over" in premultiplied RGBA. Everything is plain arithmetic, so
// the same inputs give the same bytes on every run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace picturegen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

Rgba Hex(std::uint32_t rgb, float alpha = 1.0f);
Rgba Mix(Rgba a, Rgba b, float t);
Rgba Shade(Rgba c, float factor);  // factor < 1 darkens, > 1 lightens towards white
Rgba WithAlpha(Rgba c, float alpha);

// Pixel rectangle outside which a shape is certainly empty; painting skips the rest.
struct Bounds {
    float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;
};

struct Sdf {
    std::function<float(float x, float y)> fn;
    Bounds box;

    Sdf(std::function<float(float, float)> f, Bounds b) : fn(std::move(f)), box(b) {}
    // A free-form distance function covers the whole canvas.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Sdf> && std::is_invocable_r_v<float, F, float, float>) Sdf(F f)
        : fn(std::move(f)) {}
    float operator()(float x, float y) const { return fn(x, y); }
};
using Paint = std::function<Rgba(float x, float y)>;

// Shapes.
Sdf Circle(float cx, float cy, float r);
Sdf Box(float cx, float cy, float halfW, float halfH, float radius = 0);
Sdf Capsule(float ax, float ay, float bx, float by, float radius);
Sdf Polygon(std::vector<float> xy);  // x0, y0, x1, y1, ... (any winding)
Sdf Star(float cx, float cy, float outer, float inner, int points, float turnRadians = 0);
Sdf Everywhere();

// Combinators.
Sdf Union(const Sdf& a, const Sdf& b);
Sdf Intersect(const Sdf& a, const Sdf& b);
Sdf Subtract(const Sdf& a, const Sdf& cut);
Sdf Grow(const Sdf& a, float by);        // outline and shadow shapes
Sdf Outline(const Sdf& a, float width);  // a band of `width` centred on the edge
Sdf Move(const Sdf& a, float dx, float dy);

class Canvas {
  public:
    Canvas(int width, int height, Rgba fill = {0, 0, 0, 0});
    int Width() const { return width_; }
    int Height() const { return height_; }

    // softness > 1 blurs the edge over that many pixels (soft shadows, glows).
    void Fill(const Sdf& shape, const Paint& paint, float softness = 1.0f);
    void Fill(const Sdf& shape, Rgba colour, float softness = 1.0f);

    Canvas Crop(int x, int y, int width, int height) const;
    std::vector<std::uint8_t> ToRgba8() const;  // straight alpha

  private:
    int width_;
    int height_;
    std::vector<Rgba> pixels_;  // premultiplied
};

Paint VerticalGradient(Rgba top, Rgba bottom, float y0, float y1);
Paint HorizontalGradient(Rgba left, Rgba right, float x0, float x1);
Paint RadialGradient(Rgba inner, Rgba outer, float cx, float cy, float radius);

// Deterministic generator (splitmix64), so pictures do not depend on the library's distributions.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    float Uniform(float lo, float hi);

  private:
    std::uint64_t state_;
};

// Writes one PNG under `root`, creating folders; counts written files.
struct Output {
    std::string root;
    int written = 0;
    bool failed = false;
    void Save(const std::string& relativePath, const Canvas& canvas);
};

}  // namespace picturegen
