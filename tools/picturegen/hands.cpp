/*
 * Draws the hand items on canvases of 128 by 128. Most items start from the same open hand, while
 * the mitten and the paw build a shape of their own; Body gives it a shadow, an ink rim and a lit
 * fill, details are painted on top, and Save writes the picture. Details use fixed pixel positions
 * that match the fingers, palm and wrist, so moving those shapes means moving the details as well.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "tools/picturegen/art.h"

namespace picturegen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Each capsule runs from a base inside the palm to its tip, so the union has no gap; tips have the
// smaller y.
struct Fingers {
    Sdf index = Capsule(50, 60, 47, 27, 6.5f);
    Sdf middle = Capsule(61, 58, 61, 21, 6.8f);
    Sdf ring = Capsule(72, 60, 74, 26, 6.5f);
    Sdf pinky = Capsule(82, 64, 86, 38, 5.6f);
    Sdf thumb = Capsule(45, 86, 28, 63, 7.0f);
};

Sdf Palm() {
    return Box(64, 78, 22, 24, 10);
}
// Spans y 96 to 128: it overlaps the palm by 6 pixels and runs to the bottom edge of the picture.
Sdf Wrist() {
    return Box(64, 112, 15, 16, 4);
}

Sdf OpenHand() {
    const Fingers f;
    return Union(Union(Union(Palm(), Wrist()), Union(f.index, f.middle)),
                 Union(Union(f.ring, f.pinky), f.thumb));
}

// Ink outline, then a lit fill: the common cartoon look of every item.
void Body(Canvas& c, const Sdf& shape, Rgba fill, Rgba ink) {
    // The order matters: shadow, ink, then fill. The shadow is the inked shape moved 3 down, so it
    // shows mainly below.
    c.Fill(Move(Grow(shape, 3), 0, 3), Hex(0x000000, 0.18f), 4.0f);
    c.Fill(Grow(shape, 3), ink);
    // The gradient is tied to the canvas, not the shape, so all items are lit alike.
    c.Fill(shape, VerticalGradient(Shade(fill, 1.12f), Shade(fill, 0.9f), 20, 128));
}

const Rgba kSkin = Hex(0xF2C6A0);
const Rgba kSkinInk = Hex(0x8A5A44);
const Rgba kGold = Hex(0xF4C542);
const Rgba kGoldInk = Hex(0x8C6A12);

void Save(Output& out, const char* name, const Canvas& c) {
    out.Save(std::string("Sprites/Hands/") + name + ".png", c);
}

void BasicHand(Output& out) {
    Canvas c(kHandSize, kHandSize);
    Body(c, OpenHand(), kSkin, kSkinInk);
    c.Fill(Capsule(56, 84, 70, 88, 1.2f), WithAlpha(kSkinInk, 0.5f));
    Save(out, "hand_basic", c);
}

void Glove(Output& out) {
    Canvas c(kHandSize, kHandSize);
    Body(c, OpenHand(), Hex(0xD94B4B), Hex(0x6E1E1E));
    // The cuff comes after Body and needs its own rim, as it reaches 23 from the middle where the
    // inked wrist reaches 18.
    c.Fill(Grow(Box(64, 108, 20, 10, 5), 3), Hex(0x6E1E1E));
    c.Fill(Box(64, 108, 20, 10, 5), Hex(0xF7F3EE));
    c.Fill(Capsule(52, 66, 76, 66, 1.5f), Hex(0x8E2A2A, 0.7f));
    c.Fill(Capsule(58, 30, 58, 44, 2.2f), Hex(0xFFFFFF, 0.35f));
    Save(out, "hand_glove", c);
}

void Mitten(Output& out) {
    Canvas c(kHandSize, kHandSize);
    const Sdf mitten =
        Union(Union(Box(64, 62, 23, 40, 22), Capsule(44, 84, 27, 62, 8)), Box(64, 110, 18, 16, 5));
    Body(c, mitten, Hex(0x3D7DD8), Hex(0x1B3B6F));
    for (int i = 0; i < 3; ++i) {
        const float y = 46.0f + 18.0f * static_cast<float>(i);
        // Intersecting with the mitten stops the wide stripes at its edge, so they do not run over
        // the ink rim.
        c.Fill(Intersect(mitten, Box(64, y, 40, 3.2f)), Hex(0xF1F5FB));
    }
    c.Fill(Intersect(mitten, Box(64, 106, 40, 9)), Hex(0xE8EEF8));
    for (int i = 0; i < 5; ++i)
        c.Fill(Capsule(50.0f + 7.0f * static_cast<float>(i), 100, 50.0f + 7.0f * static_cast<float>(i), 112,
                       1.2f),
               Hex(0xB8C7E0));
    Save(out, "hand_mitten", c);
}

void Bracelet(Output& out) {
    Canvas c(kHandSize, kHandSize);
    Body(c, OpenHand(), kSkin, kSkinInk);
    const Sdf band = Box(64, 104, 19, 6, 3);
    c.Fill(Grow(band, 2), kGoldInk);
    c.Fill(band, VerticalGradient(Shade(kGold, 1.3f), Shade(kGold, 0.85f), 98, 110));
    const std::uint32_t gems[] = {0xE63946, 0x2A9D8F, 0x457B9D};
    for (int i = 0; i < 3; ++i) {
        const float x = 52.0f + 12.0f * static_cast<float>(i);
        c.Fill(Circle(x, 104, 4.2f), kGoldInk);
        c.Fill(Circle(x, 104, 3.2f), Hex(gems[i]));
        c.Fill(Circle(x - 1, 103, 1.0f), Hex(0xFFFFFF, 0.8f));
    }
    Save(out, "hand_bracelet", c);
}

void Ring(Output& out) {
    Canvas c(kHandSize, kHandSize);
    Body(c, OpenHand(), kSkin, kSkinInk);
    // 72.6 is the middle of the leaning ring finger at y = 50: 10 of 34 pixels up, it has moved
    // 0.59 from 72 towards 74. The band reaches 2 pixels past the finger's 6.5 on both sides.
    const Sdf band = Box(72.6f, 50, 8.5f, 3, 1.5f);
    c.Fill(Grow(band, 1.5f), kGoldInk);
    c.Fill(band, kGold);
    const Sdf gem = Polygon({72.6f, 41, 78, 47, 72.6f, 52, 67.2f, 47});
    c.Fill(Grow(gem, 1.5f), Hex(0x1D3557));
    c.Fill(gem, VerticalGradient(Hex(0xA8DADC), Hex(0x457B9D), 41, 52));
    c.Fill(Star(86, 36, 5, 1.6f, 4), Hex(0xFFFFFF, 0.9f));
    Save(out, "hand_ring", c);
}

void Watch(Output& out) {
    Canvas c(kHandSize, kHandSize);
    Body(c, OpenHand(), kSkin, kSkinInk);
    c.Fill(Grow(Box(64, 106, 19, 6, 2), 2), Hex(0x2B2D42));
    c.Fill(Box(64, 106, 19, 6, 2), Hex(0x5C677D));
    c.Fill(Circle(64, 106, 11.5f), Hex(0x2B2D42));
    c.Fill(Circle(64, 106, 9.5f), Hex(0xF8F9FA));
    // Steps of 3 give four marks, at 0, 90, 180 and 270 degrees.
    for (int i = 0; i < 12; i += 3) {
        const float a = kPi * static_cast<float>(i) / 6.0f;
        c.Fill(Circle(64 + std::cos(a) * 7.2f, 106 + std::sin(a) * 7.2f, 0.9f), Hex(0x2B2D42));
    }
    c.Fill(Capsule(64, 106, 64, 100, 0.9f), Hex(0x2B2D42));
    c.Fill(Capsule(64, 106, 68.5f, 106, 0.9f), Hex(0xE63946));
    Save(out, "hand_watch", c);
}

void Paw(Output& out) {
    Canvas c(kHandSize, kHandSize);
    // A radius of 26 in a half width of 28 makes the first box nearly oval.
    const Sdf foot = Union(Box(64, 76, 28, 30, 26), Box(64, 112, 17, 16, 5));
    const Sdf toes = Union(Union(Circle(42, 46, 10), Circle(56, 34, 10.5f)),
                           Union(Circle(72, 34, 10.5f), Circle(86, 46, 10)));
    Body(c, Union(foot, toes), Hex(0xF4A259), Hex(0x7A4419));
    const Rgba pad = Hex(0xF7A1B5);
    c.Fill(Union(Circle(64, 82, 14), Union(Circle(54, 90, 9), Circle(74, 90, 9))), pad);
    c.Fill(Circle(42, 47, 5.5f), pad);
    c.Fill(Circle(56, 36, 5.8f), pad);
    c.Fill(Circle(72, 36, 5.8f), pad);
    c.Fill(Circle(86, 47, 5.5f), pad);
    c.Fill(Capsule(44, 110, 84, 110, 1.0f), Hex(0xC97C3A, 0.6f));
    Save(out, "hand_paw", c);
}

void Robot(Output& out) {
    Canvas c(kHandSize, kHandSize);
    const Rgba steel = Hex(0xAEB8C2);
    const Rgba ink = Hex(0x37414B);
    Body(c, OpenHand(), steel, ink);
    // OpenHand returns one merged shape, so the fingers are built again to have the middle one
    // alone for clipping the shine.
    const Fingers f;
    const float joints[][2] = {{48, 44}, {61, 40}, {73, 43}, {84, 51}, {36, 74}};
    for (const auto& j : joints) c.Fill(Capsule(j[0] - 5, j[1], j[0] + 5, j[1], 1.0f), ink);
    c.Fill(Outline(Box(64, 80, 14, 13, 4), 2.0f), ink);
    c.Fill(Circle(64, 80, 5), Hex(0x4CC9F0));
    // At softness 6 the glow is full up to 5 pixels, where the disc ends, and fades to nothing at
    // 11.
    c.Fill(Circle(64, 80, 8), Hex(0x4CC9F0, 0.5f), 6.0f);
    const float rivets[][2] = {{48, 62}, {80, 62}, {48, 98}, {80, 98}};
    for (const auto& r : rivets) c.Fill(Circle(r[0], r[1], 1.8f), ink);
    c.Fill(Intersect(f.middle, Box(58, 32, 1.5f, 10)), Hex(0xFFFFFF, 0.5f));
    Save(out, "hand_robot", c);
}

}  // namespace

void DrawHands(Output& out) {
    BasicHand(out);
    Glove(out);
    Mitten(out);
    Bracelet(out);
    Ring(out);
    Watch(out);
    Paw(out);
    Robot(out);
}

}  // namespace picturegen
