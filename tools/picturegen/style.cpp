// The controls' shared look: nine-slice frames (a third of each picture keeps its size,
// the middle stretches), the switch and the icons, all in one palette with one light
// from above: a raised body, a darker lip below it and a soft highlight along the top.
// Icons are flat white shapes: they read on every frame colour.
#include <cmath>
#include <string>

#include "tools/picturegen/art.h"

namespace picturegen {
namespace {

constexpr float kPi = 3.14159265f;

// A raised rounded frame, 72 px square: 24 px corners hold its 20 px rounding.
void Frame(Output& out, const char* name, Rgba colour) {
    Canvas c(72, 72);
    const Sdf body = Box(36, 34, 33, 31, 20);
    c.Fill(Move(body, 0, 3), Shade(colour, 0.62f));
    c.Fill(body, VerticalGradient(Shade(colour, 1.22f), colour, 4, 64));
    c.Fill(Outline(body, 2.0f), Shade(colour, 0.7f));
    c.Fill(Box(36, 15, 24, 5, 5), Hex(0xFFFFFF, 0.24f));
    out.Save(std::string("UI/") + name + ".png", c);
}

// The badge behind counts and the stage number: dark, with a cream rim, no lip.
void Badge(Output& out) {
    Canvas c(96, 96);
    const Sdf body = Box(48, 48, 44, 44, 30);
    c.Fill(body, Hex(0xFFF3D6));
    c.Fill(Grow(body, -5), Hex(0x6B4432));
    out.Save("UI/badge.png", c);
}

// The switch: a white track (tinted by the control: grey off, green on) and its knob.
// Flat shapes with hard edges: they are small on screen and cheap in the download.
void Switch(Output& out) {
    Canvas track(160, 80);
    const Sdf pill = Box(80, 40, 76, 36, 36);
    track.Fill(pill, Hex(0xD8D8D8));
    track.Fill(Grow(pill, -4), Hex(0xFFFFFF));
    out.Save("UI/switch_track.png", track);

    Canvas knob(72, 72);
    knob.Fill(Circle(36, 36, 33), Hex(0x8A9099));
    knob.Fill(Circle(36, 36, 29), Hex(0xFFFFFF));
    out.Save("UI/switch_knob.png", knob);
}

void Icon(Output& out, const char* name, const Sdf& shape) {
    Canvas c(72, 72);
    c.Fill(shape, Hex(0xFFFFFF));
    out.Save(std::string("UI/") + name + ".png", c);
}

Sdf Gear() {
    Sdf g = Circle(36, 36, 19);
    for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * kPi / 4;
        const float ux = std::cos(a), uy = std::sin(a), vx = -uy, vy = ux;
        auto corner = [&](float along, float across) {
            return std::vector<float>{36 + ux * along + vx * across, 36 + uy * along + vy * across};
        };
        std::vector<float> tooth;
        for (auto [along, across] : {std::pair{14.0f, -6.5f}, {29.0f, -4.5f}, {29.0f, 4.5f}, {14.0f, 6.5f}}) {
            auto p = corner(along, across);
            tooth.insert(tooth.end(), p.begin(), p.end());
        }
        g = Union(g, Polygon(tooth));
    }
    return Subtract(g, Circle(36, 36, 8));
}

// A three-quarter ring ending in an arrow head at its top left: back one step.
Sdf Undo() {
    const Sdf ring = Outline(Circle(38, 40, 18), 8);
    const Sdf arc = Subtract(ring, Polygon({38, 40, 0, 40, 0, 0, 38, 0}));
    return Union(arc, Polygon({8, 40, 30, 40, 19, 27}));
}

void Icons(Output& out) {
    Icon(out, "icon_settings", Gear());
    Icon(out, "icon_pause", Union(Box(25, 36, 7, 22, 3), Box(47, 36, 7, 22, 3)));
    Icon(out, "icon_undo", Undo());
    // The switch's own marks, so on and off differ by more than colour: a bar for on,
    // a ring for off, as on a power switch.
    Icon(out, "mark_on", Box(36, 36, 5, 20, 5));
    Icon(out, "mark_off", Outline(Circle(36, 36, 15), 8));
}

}  // namespace

void DrawStyle(Output& out) {
    Frame(out, "button", Hex(0x43A047));
    Frame(out, "button_alt", Hex(0xF08A24));
    Badge(out);
    Switch(out);
    Icons(out);
}

}  // namespace picturegen
