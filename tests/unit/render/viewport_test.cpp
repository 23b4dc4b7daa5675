/*
 * Pins the whole-pixel arithmetic that fits a 9:16 picture into a framebuffer, maps window pointer
 * positions into that picture and sizes a portrait window to a work area.
 */
#include "engine/render/viewport.h"

#include <gtest/gtest.h>

namespace {

using engine::render::LetterboxViewport;
using engine::render::Viewport;
using engine::render::WindowToScreen;

// Sizes round down: 1080 high gives 1080 * 9 / 16 = 607.5, so 607 wide, and the left bar is (1920
// - 607) / 2 = 656.
TEST(Letterbox, KeepsNineBySixteenCentred) {
    struct Case {
        int w, h;
        Viewport expected;
    } cases[] = {
        {1080, 1920, {0, 0, 1080, 1920}},  // exact
        {540, 960, {0, 0, 540, 960}},
        {1920, 1080, {656, 0, 607, 1080}},  // landscape: bars left and right
        {1000, 1000, {219, 0, 562, 1000}},
        {540, 1200, {0, 120, 540, 960}},  // taller than 9:16: bars top and bottom
        {1, 1, {0, 0, 1, 1}},             // never empty while there are pixels
        {0, 960, {0, 0, 0, 0}},           // minimised
    };
    for (const auto& c : cases) EXPECT_EQ(LetterboxViewport(c.w, c.h), c.expected) << c.w << "x" << c.h;
}

// A screen narrower than 9:16 is filled whole; LetterboxViewport would leave bars above and below
// at 1170 x 2532.
TEST(Letterbox, TallScreensFillWithNoBars) {
    struct Case {
        int w, h;
        Viewport expected;
    } cases[] = {
        {1080, 1920, {0, 0, 1080, 1920}},
        {1170, 2532, {0, 0, 1170, 2532}},   // 9:19.5 phone
        {1080, 2400, {0, 0, 1080, 2400}},   // 9:20
        {1920, 1080, {656, 0, 607, 1080}},  // sideways keeps 9:16
        {0, 960, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::render::PortraitViewport(c.w, c.h), c.expected) << c.w << "x" << c.h;
}

TEST(Letterbox, PointerBecomesViewportPixelsFromTheBottomLeft) {
    // A 1000 x 1000 window on a screen of density 2: framebuffer 2000 x 2000.
    Viewport vp = LetterboxViewport(2000, 2000);  // bars of 437 and 438 pixels
    engine::Vec2 topLeftOfPicture = WindowToScreen(vp.x / 2.0, 0, 1000, 1000, 2000, 2000, vp);
    EXPECT_FLOAT_EQ(topLeftOfPicture.x, 0);
    EXPECT_FLOAT_EQ(topLeftOfPicture.y, 2000);
    engine::Vec2 bottom = WindowToScreen(500, 1000, 1000, 1000, 2000, 2000, vp);
    // Window x 500 is framebuffer x 1000 at density 2, and the left bar is then subtracted.
    EXPECT_FLOAT_EQ(bottom.x, static_cast<float>(1000 - vp.x));
    EXPECT_FLOAT_EQ(bottom.y, 0);
    EXPECT_LT(WindowToScreen(10, 500, 1000, 1000, 2000, 2000, vp).x, 0);  // in the left bar
}

// The size is a whole number of 9 x 16 units, at most 1080 x 1920: a height of 1100 holds 68
// units, giving 612 x 1088.
TEST(Letterbox, WindowFitsTheWorkArea) {
    struct Case {
        int areaW, areaH, w, h;
    } cases[] = {{1200, 944, 531, 944}, {3000, 3000, 1080, 1920}, {2000, 1100, 612, 1088}};
    for (const auto& c : cases) {
        int w = 0, h = 0;
        engine::render::FitPortraitWindow(c.areaW, c.areaH, w, h);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(w * 16, h * 9);
    }
}

}  // namespace
