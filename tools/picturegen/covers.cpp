/*
 * Paints the book covers in two ways. A single cover layers background, disc and emblem, with
 * palette and emblem picked from its number. A series paints one scene 1280 pixels wide and cuts
 * it into ten slices, so whatever crosses a multiple of 128 continues on the next book. Within a
 * picture later fills cover earlier ones, which makes the order of the calls the depth order.
 * Scenes with random parts draw from a generator seeded by the series number, so each series has
 * its own fixed sequence.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "tools/picturegen/art.h"

namespace picturegen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float S = static_cast<float>(kCoverSize);

// base fills the background, light the pattern, frame and disc, accent the emblem, and ink its
// outline and the disc's shadow.
struct Palette {
    Rgba base, light, accent, ink;
};

// Muted, harmonious pairs: a deep cover colour with a warm or cool accent.
const std::array<Palette, 10> kPalettes = {{
    {Hex(0x2E4057), Hex(0xE8F1F2), Hex(0xF6C667), Hex(0x1B2838)},
    {Hex(0x7A2E3A), Hex(0xF7E7CE), Hex(0xF2A65A), Hex(0x3D1119)},
    {Hex(0x2F6E5E), Hex(0xEAF4E4), Hex(0xF4D35E), Hex(0x143B31)},
    {Hex(0x4B3F72), Hex(0xEFE9F4), Hex(0x7FD1B9), Hex(0x221C38)},
    {Hex(0xC8553D), Hex(0xFFF1E0), Hex(0x2A9D8F), Hex(0x5E2217)},
    {Hex(0x264653), Hex(0xE9F5F9), Hex(0xE9C46A), Hex(0x0F2129)},
    {Hex(0x6D597A), Hex(0xF6EEF0), Hex(0xE56B6F), Hex(0x33283A)},
    {Hex(0x3A5A40), Hex(0xF1F5E9), Hex(0xDDA15E), Hex(0x1C2E1F)},
    {Hex(0x1D3557), Hex(0xF1FAEE), Hex(0xE63946), Hex(0x0B1A2E)},
    {Hex(0x8D5B4C), Hex(0xFBF3E4), Hex(0x83C5BE), Hex(0x40261E)},
}};

Sdf Heart(float cx, float cy, float r) {
    const Sdf lobes = Union(Circle(cx - r * 0.5f, cy - r * 0.25f, r * 0.55f),
                            Circle(cx + r * 0.5f, cy - r * 0.25f, r * 0.55f));
    // At this top edge, 0.2r below the circles' centres, the circles reach about 1.01r to each
    // side, so the 1.02r corners carry on from them with hardly a step.
    const Sdf tip =
        Polygon({cx - r * 1.02f, cy - r * 0.05f, cx + r * 1.02f, cy - r * 0.05f, cx, cy + r * 1.05f});
    return Union(lobes, tip);
}

Sdf Sun(float cx, float cy, float r) {
    Sdf shape = Circle(cx, cy, r * 0.55f);
    for (int i = 0; i < 8; ++i) {
        const float a = kPi * static_cast<float>(i) / 4.0f;
        shape = Union(shape, Capsule(cx + std::cos(a) * r * 0.75f, cy + std::sin(a) * r * 0.75f,
                                     cx + std::cos(a) * r * 1.0f, cy + std::sin(a) * r * 1.0f, r * 0.08f));
    }
    return shape;
}

Sdf Flower(float cx, float cy, float r) {
    Sdf shape = Circle(cx, cy, r * 0.3f);
    for (int i = 0; i < 6; ++i) {
        const float a = kPi * static_cast<float>(i) / 3.0f;
        // Petals start 0.22r from the centre, inside the 0.3r middle, and sit 0.58r apart with
        // radius 0.36r, so neighbours overlap too.
        shape = Union(shape, Circle(cx + std::cos(a) * r * 0.58f, cy + std::sin(a) * r * 0.58f, r * 0.36f));
    }
    return shape;
}

// Kinds 0 to 8 have a case of their own, and any other number gives the last shape, which 9 uses.
// r sets the scale rather than a limit: the lower corners of kind 7 lie about 1.22r from the
// centre.
Sdf Emblem(int kind, float cx, float cy, float r) {
    switch (kind) {
        case 0:
            return Star(cx, cy, r, r * 0.45f, 5);
        case 1:
            return Heart(cx, cy, r * 0.9f);
        case 2:
            return Subtract(Circle(cx, cy, r * 0.85f), Circle(cx + r * 0.4f, cy - r * 0.25f, r * 0.7f));
        case 3:
            return Sun(cx, cy, r);
        case 4:
            return Union(Intersect(Circle(cx - r * 0.45f, cy + r * 0.45f, r),
                                   Circle(cx + r * 0.45f, cy - r * 0.45f, r)),
                         Capsule(cx - r * 0.5f, cy + r * 0.5f, cx - r * 0.85f, cy + r * 0.85f, r * 0.07f));
        case 5:
            return Flower(cx, cy, r);
        case 6:
            return Polygon(
                {cx, cy - r, cx + r * 0.8f, cy - r * 0.2f, cx, cy + r, cx - r * 0.8f, cy - r * 0.2f});
        case 7:
            return Polygon({cx - r, cy + r * 0.7f, cx - r * 0.25f, cy - r * 0.6f, cx + r * 0.1f, cy,
                            cx + r * 0.45f, cy - r * 0.35f, cx + r, cy + r * 0.7f});
        case 8:
            // At the triangle's base the circle is about 0.566r wide on each side, so corners at
            // 0.56r fall just inside it and the outline has no notch.
            return Union(Circle(cx, cy + r * 0.3f, r * 0.6f),
                         Polygon({cx - r * 0.56f, cy + r * 0.1f, cx, cy - r, cx + r * 0.56f, cy + r * 0.1f}));
        default:
            return Polygon({cx - r, cy + r * 0.55f, cx - r, cy - r * 0.45f, cx - r * 0.5f, cy, cx,
                            cy - r * 0.75f, cx + r * 0.5f, cy, cx + r, cy - r * 0.45f, cx + r,
                            cy + r * 0.55f});
    }
}

void DrawBackground(Canvas& c, const Palette& p, bool striped) {
    c.Fill(Everywhere(), VerticalGradient(Shade(p.base, 1.12f), Shade(p.base, 0.8f), 0, S));
    if (striped) {
        // Each stripe rises 148 pixels while moving 148 to the right. Starting at x = -88 covers
        // the top left corner too; the ones past the right edge are clipped by Fill.
        for (int i = -4; i < 10; ++i) {
            const float x = static_cast<float>(i) * 22.0f;
            c.Fill(Capsule(x, S + 10, x + S + 20, -10, 4.0f), WithAlpha(p.light, 0.08f));
        }
    } else {
        for (int gy = 0; gy < 8; ++gy) {
            for (int gx = 0; gx < 8; ++gx) {
                c.Fill(Circle(8.0f + 16.0f * static_cast<float>(gx) + (gy % 2) * 8.0f,
                              8.0f + 16.0f * static_cast<float>(gy), 2.2f),
                       WithAlpha(p.light, 0.12f));
            }
        }
    }
    c.Fill(Outline(Box(S / 2, S / 2, S / 2 - 9, S / 2 - 9, 10), 3.0f), WithAlpha(p.light, 0.85f));
}

void DrawSingleCover(Output& out, int id) {
    // Covers 1 and 11 both get palette 0, but index 0 gives emblem 0 on dots, and index 10 gives
    // (10 + 5) % 10 = emblem 5 on stripes.
    const int index = id - 1;
    const Palette& p = kPalettes[static_cast<std::size_t>(index % 10)];
    const bool second = id > 10;
    // The second ten reuse the palettes with other emblems, so no two covers share both.
    const int emblem = second ? (index + 5) % 10 : index % 10;
    Canvas c(kCoverSize, kCoverSize);
    DrawBackground(c, p, second);
    const Sdf disc = Circle(S / 2, S / 2, 40);
    c.Fill(Move(disc, 0, 3), WithAlpha(p.ink, 0.35f), 5.0f);
    c.Fill(disc, RadialGradient(Shade(p.light, 1.0f), Shade(p.light, 0.88f), S / 2 - 10, S / 2 - 14, 52));
    const Sdf shape = Emblem(emblem, S / 2, S / 2, 28);
    // Painted first and 2.5 larger, so a rim of ink stays visible around the emblem.
    c.Fill(Grow(shape, 2.5f), p.ink);
    c.Fill(shape, VerticalGradient(Shade(p.accent, 1.2f), Shade(p.accent, 0.85f), S / 2 - 28, S / 2 + 28));
    out.Save("Tex/" + std::to_string(id) + ".png", c);
}

// A series is one wide scene cut into book-sized slices, so the books of a group
// assemble the picture when they stand in order.
using SceneFn = void (*)(Canvas&, Random&);
constexpr float W = S * kSeriesLength;

void Sky(Canvas& c, Rgba left, Rgba right, Rgba low) {
    c.Fill(Everywhere(), [=](float x, float y) {
        // The left to right blend spans the whole series; low is then mixed in by up to 60% at the
        // bottom, so 30% at half height.
        return Mix(Mix(left, right, x / W), low, std::clamp(y / S, 0.0f, 1.0f) * 0.6f);
    });
}

// Negative below the curve, as y grows down, so everything under it is filled. This is a height
// difference rather than a true distance. One wave is 2 pi times period long: a period of 14 gives
// about 88 pixels.
Sdf Wave(float baseY, float amplitude, float period, float phase) {
    return [=](float x, float y) { return baseY + amplitude * std::sin(x / period + phase) - y; };
}

void Hills(Canvas& c, Random&) {
    Sky(c, Hex(0xF9C784), Hex(0x8EC5FC), Hex(0xFDE2E4));
    c.Fill(Circle(S * 2.3f, 44, 22), Hex(0xFFF3B0), 8.0f);
    c.Fill(Circle(S * 2.3f, 44, 18), Hex(0xFFE066));
    c.Fill([](float x, float y) { return 70 + 10 * std::sin(x / 90.0f) - y; }, Hex(0x7FB77E));
    c.Fill([](float x, float y) { return 88 + 12 * std::sin(x / 61.0f + 1.3f) - y; }, Hex(0x4E944F));
    c.Fill([](float x, float y) { return 106 + 6 * std::sin(x / 37.0f + 0.4f) - y; }, Hex(0x2F6B3A));
}

void Sea(Canvas& c, Random&) {
    Sky(c, Hex(0x1B3A5C), Hex(0xF4A261), Hex(0x3A6EA5));
    c.Fill(Circle(S * 7.5f, 36, 16), Hex(0xFFF8E7));
    for (int i = 0; i < 4; ++i) {
        const float base = 70.0f + 14.0f * static_cast<float>(i);
        c.Fill(Wave(base, 4, 14.0f + 3.0f * static_cast<float>(i), static_cast<float>(i)),
               Mix(Hex(0x4A90C2), Hex(0x16425B), static_cast<float>(i) / 3.0f));
    }
    // x = 576, the middle of slice 4, so the boat stays whole on one book.
    const float bx = S * 4.5f;
    c.Fill(Polygon({bx - 26, 74, bx + 26, 74, bx + 18, 86, bx - 18, 86}), Hex(0x7F4F24));
    c.Fill(Polygon({bx - 2, 70, bx - 2, 26, bx - 24, 70}), Hex(0xFAF3DD));
    c.Fill(Polygon({bx + 2, 70, bx + 2, 34, bx + 20, 70}), Hex(0xE76F51));
}

void City(Canvas& c, Random& rng) {
    Sky(c, Hex(0x2B2D42), Hex(0x5C4D7D), Hex(0xEF8354));
    // Steps of 22 to 40 against widths of 18 to 34 let buildings overlap or leave gaps. Every
    // window slot takes a number, lit or not, so an extra draw anywhere shifts all that come after
    // it.
    for (float x = 0; x < W; x += rng.Uniform(22, 40)) {
        const float w = rng.Uniform(18, 34), h = rng.Uniform(36, 92);
        const Rgba body = Mix(Hex(0x3D405B), Hex(0x22223B), rng.Uniform(0, 1));
        c.Fill(Box(x + w / 2, S - h / 2, w / 2, h / 2, 2), body);
        for (float wy = S - h + 8; wy < S - 8; wy += 10) {
            for (float wx = x + 5; wx < x + w - 5; wx += 8) {
                if (rng.Uniform(0, 1) < 0.45f) c.Fill(Box(wx + 1.5f, wy, 1.8f, 2.5f), Hex(0xFFD166));
            }
        }
    }
}

void Rainbow(Canvas& c, Random&) {
    Sky(c, Hex(0xA8DADC), Hex(0xCDB4DB), Hex(0xF1FAEE));
    const std::array<std::uint32_t, 6> bands = {0xE63946, 0xF4A261, 0xE9C46A, 0x2A9D8F, 0x457B9D, 0x6D597A};
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const float r = W * 0.55f - 10.0f * static_cast<float>(i);
        // The bands lie 10 apart and are 10.5 wide, so they overlap and no sky shows between them.
        // The centre is at y = 764, far below the picture, so only the top of the arc shows, its
        // outermost band around y = 60.
        c.Fill(Outline(Circle(W / 2, W * 0.55f + 60, r), 10.5f), Hex(bands[i]));
    }
    for (int i = 0; i < 5; ++i) {
        const float x = S * (1.0f + 2.0f * static_cast<float>(i)) + 20;
        const float y = 96.0f + 8.0f * static_cast<float>(i % 2);
        c.Fill(Union(Union(Circle(x, y, 16), Circle(x + 18, y + 4, 12)), Circle(x - 18, y + 5, 11)),
               Hex(0xFFFFFF, 0.95f));
    }
}

void Forest(Canvas& c, Random& rng) {
    Sky(c, Hex(0xDDE5B6), Hex(0xADC178), Hex(0xF0EAD2));
    for (int layer = 0; layer < 2; ++layer) {
        const Rgba green = layer == 0 ? Hex(0x6A994E) : Hex(0x386641);
        for (float x = rng.Uniform(0, 20); x < W; x += rng.Uniform(18, 30)) {
            const float h = rng.Uniform(40, 76) + 10.0f * static_cast<float>(layer);
            const float base = S - 8.0f + 6.0f * static_cast<float>(layer);
            c.Fill(Box(x, base - 4, 2.5f, 8), Hex(0x6F4E37));
            c.Fill(Polygon({x - 13, base - 8, x, base - h, x + 13, base - 8}), green);
        }
    }
    // Painted last, from y = 121 down, so it hides the feet of the trunks.
    c.Fill(Box(W / 2, S - 3, W / 2, 4), Hex(0x4F772D));
}

void NightSky(Canvas& c, Random& rng) {
    Sky(c, Hex(0x0B132B), Hex(0x3A506B), Hex(0x1C2541));
    for (int i = 0; i < 140; ++i) {
        // Stars can lie as low as y = 80 while the hills rise to about y = 74, so the hills must
        // come after them.
        const float x = rng.Uniform(0, W), y = rng.Uniform(4, 80), r = rng.Uniform(0.6f, 1.8f);
        c.Fill(Circle(x, y, r), Hex(0xFFFFFF, rng.Uniform(0.5f, 1.0f)));
    }
    c.Fill(Capsule(S * 5.2f, 30, S * 6.1f, 52, 1.2f), Hex(0xFFFFFF, 0.5f), 3.0f);
    c.Fill(Circle(S * 6.1f, 52, 3), Hex(0xFFFDE7));
    c.Fill([](float x, float y) { return 92 + 18 * std::sin(x / 53.0f) * std::cos(x / 131.0f) - y; },
           Hex(0x5BC0BE));
    c.Fill([](float x, float y) { return 108 + 9 * std::sin(x / 29.0f + 2.0f) - y; }, Hex(0x1C2541));
}

void DrawSeries(Output& out, int id, SceneFn scene) {
    Canvas wide(kCoverSize * kSeriesLength, kCoverSize);
    Random rng(0x7E5A11u + static_cast<std::uint64_t>(id));
    scene(wide, rng);
    for (int h = 0; h < kSeriesLength; ++h) {
        // The last slice ends at 1280, exactly the width of wide, as Crop needs.
        Canvas slice = wide.Crop(h * kCoverSize, 0, kCoverSize, kCoverSize);
        // A faint inner frame marks each book's own picture without breaking the scene.
        slice.Fill(Outline(Box(S / 2, S / 2, S / 2 - 4, S / 2 - 4, 6), 2.0f), Hex(0xFFFFFF, 0.35f));
        out.Save("Tex/" + std::to_string(id) + "_" + std::to_string(h) + ".png", slice);
    }
}

}  // namespace

void DrawCovers(Output& out) {
    for (int id = 1; id <= kSingleCovers; ++id) DrawSingleCover(out, id);
    // The position sets the file: Hills becomes series 21 and NightSky 26. The list must hold
    // kSeriesCount scenes, as a shorter one would leave null pointers to be called.
    const std::array<SceneFn, kSeriesCount> scenes = {Hills, Sea, City, Rainbow, Forest, NightSky};
    for (int i = 0; i < kSeriesCount; ++i)
        DrawSeries(out, kFirstSeriesCover + i, scenes[static_cast<std::size_t>(i)]);
}

}  // namespace picturegen
