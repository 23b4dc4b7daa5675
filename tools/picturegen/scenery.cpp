// The pictures of the 3D scene around the books: the room's wall, the shelf's wood, the
// page edges seen on a book's top and the soft shadow books cast. Small on purpose: they
// are stretched over large faces, where their soft detail survives the stretch.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/picturegen/art.h"

namespace picturegen {
namespace {

// A warm wall lit from above, darker towards its edges (the vignette lives in the picture,
// so the frame costs no more than a plain quad).
void Wall(Output& out) {
    Canvas c(32, 64);
    c.Fill(Everywhere(), VerticalGradient(Hex(0xF4E6CE), Hex(0xC9AE8A), 0, 64));
    c.Fill(Everywhere(), [](float x, float y) {
        float dx = (x - 16) / 16, dy = (y - 26) / 38;
        float v = std::clamp(std::sqrt(dx * dx + dy * dy) - 0.55f, 0.0f, 1.0f);
        return Hex(0x3A2414, 0.55f * v * v);
    });
    // A faint pattern of vertical stripes, like a papered wall.
    for (int i = 0; i < 8; ++i)
        c.Fill(Box(2.0f + 4.0f * static_cast<float>(i), 32, 0.6f, 32), Hex(0xFFFFFF, 0.06f), 1.0f);
    out.Save("Scene/wall.png", c);
}

// Wood along x: long grain lines of slowly varying darkness, with a knot or two.
void Wood(Output& out) {
    Canvas c(128, 32, Hex(0xA8703F));
    Random rnd(0x5EED'0F'700D);
    for (int i = 0; i < 18; ++i) {
        float y = rnd.Uniform(0, 32), amp = rnd.Uniform(0.3f, 1.6f), phase = rnd.Uniform(0, 6.28f);
        float width = rnd.Uniform(0.4f, 1.1f), dark = rnd.Uniform(0.12f, 0.3f);
        c.Fill([=](float x,
                   float py) { return std::fabs(py - (y + amp * std::sin(x / 19.0f + phase))) - width; },
               Hex(0x4A2A12, dark), 1.2f);
    }
    for (int k = 0; k < 2; ++k) {
        float kx = rnd.Uniform(16, 112), ky = rnd.Uniform(8, 24);
        c.Fill(Box(kx, ky, 4.5f, 2.2f, 2.2f), Hex(0x4A2A12, 0.35f), 2.0f);
    }
    out.Save("Scene/wood.png", c);
}

// The edges of the leaves on a book's top: cream with faint lines along the depth.
void Pages(Output& out) {
    Canvas c(32, 32, Hex(0xFFFFFF));
    for (int i = 0; i < 8; ++i)
        c.Fill(Box(2.0f + 4.0f * static_cast<float>(i), 16, 0.5f, 16), Hex(0x8C7A5C, 0.18f), 1.0f);
    out.Save("Scene/pages.png", c);
}

// A soft dark blob, darkest in the middle: a contact shadow under or behind a book.
void Shadow(Output& out) {
    Canvas c(32, 64);
    c.Fill(Everywhere(), [](float x, float y) {
        float dx = (x - 16) / 16, dy = (y - 32) / 32;
        float d = std::clamp(1.0f - std::sqrt(dx * dx * 0.6f + dy * dy), 0.0f, 1.0f);
        return Hex(0x000000, d * d * 0.9f);
    });
    out.Save("Scene/shadow.png", c);
}

// Laid over a spine: its edges turn away into shadow and a soft highlight runs down it,
// so a flat face reads as rounded.
void SpineShading(Output& out) {
    Canvas c(32, 4);
    c.Fill(Everywhere(), [](float x, float) {
        float u = x / 32;
        float edge = std::max(0.0f, 1.0f - std::min(u, 1 - u) / 0.18f);
        if (edge > 0) return Hex(0x000000, 0.42f * edge * edge);
        float glow = std::max(0.0f, 1.0f - std::fabs(u - 0.34f) / 0.12f);
        return Hex(0xFFFFFF, 0.22f * glow);
    });
    out.Save("Scene/spine.png", c);
}

// The group-complete flash laid over a spine: full at the top, fading out smoothly over its
// lower part, so no edge crosses the spine and the number below it keeps its contrast.
void SpineFlash(Output& out) {
    Canvas c(4, 64);
    c.Fill(Everywhere(), [](float, float y) {
        constexpr float kFadeFrom = 0.4f;
        const float t = std::clamp((y / 64 - kFadeFrom) / (1 - kFadeFrom), 0.0f, 1.0f);
        return Hex(0xFFFFFF, 1 - t * t * (3 - 2 * t));
    });
    out.Save("Scene/flash.png", c);
}

// The title face's veil over the shelf: clear enough in the middle for the books to show
// through, dark at the edges where the logo and the controls need contrast.
void TitleVeil(Output& out) {
    Canvas c(32, 64);
    c.Fill(Everywhere(), [](float x, float y) {
        float dx = (x - 16) / 16, dy = (y - 36) / 40;
        float d = std::clamp(std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
        return Hex(0x17121F, 0.5f + 0.4f * d * d);
    });
    out.Save("UI/title_veil.png", c);
}

}  // namespace

void DrawScenery(Output& out) {
    TitleVeil(out);
    SpineShading(out);
    SpineFlash(out);
    Wall(out);
    Wood(out);
    Pages(out);
    Shadow(out);
}

}  // namespace picturegen
