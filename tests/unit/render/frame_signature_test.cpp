// A frame is drawn again exactly when something it shows changed: these cases are what a
// player sees move (or must not see frozen), and what must not cost a frame.
#include "engine/render/frame_signature.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/application.h"
#include "engine/core/camera.h"
#include "engine/core/drawables.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/headless.h"

namespace {

using engine::render::FrameSignature;

// A small world with one of each thing the cases alter: a mesh, a particle system, a label and a
// bar on a canvas. The pointers let a case change one of them directly.
struct Scene {
    engine::test::HeadlessWorld world;
    engine::Object* book = nullptr;
    engine::ParticleSystem* sparkle = nullptr;
    engine::ui::Text* label = nullptr;
    engine::ui::RectTransform* bar = nullptr;
    Scene() {
        world.app().screenWidth = 1170;
        world.app().screenHeight = 2532;
        world.CreateObject("Camera")->AddComponent<engine::Camera>();
        book = world.CreateObject("Book");
        book->AddComponent<engine::MeshRenderer>();
        sparkle = world.CreateObject("Sparkle")->AddComponent<engine::ParticleSystem>();
        engine::Object* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::RectTransform>()->Stretch();
        engine::Object* text = world.CreateObject("Time", canvas);
        text->AddComponent<engine::ui::RectTransform>();
        label = text->AddComponent<engine::ui::Text>();
        label->text = "Time : 42";
        engine::Object* fill = world.CreateObject("Fill", canvas);
        bar = fill->AddComponent<engine::ui::RectTransform>();
        bar->sizeDelta = {600, 40};
        fill->AddComponent<engine::ui::Image>();
    }
    // The target size and viewport stay fixed here, so the resize case, which alters only
    // screenWidth in the app, must be noticed through the world.
    std::uint64_t Signature(const engine::render::Renderer::Overlay& overlay = {}) {
        return FrameSignature(world, overlay, 1170, 2532, {0, 0, 1170, 2532});
    }
};

TEST(FrameSignature, ChangesExactlyWhenTheFrameWouldLookDifferent) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        bool redraw;
    };
    // The limits differ by kind: a book moved by 0.001 must redraw, while a bar going from 600 to
    // 599.9 must not and one going to 598 must. Slow bars would otherwise cost a frame on every
    // tick.
    const Case cases[] = {
        {"nothing", [](Scene&) {}, false},
        {"a book glides",
         [](Scene& s) {
             s.book->SetLocalPosition({0.001f, 0, 0});
         },
         true},
        {"a book's colour",
         [](Scene& s) { s.book->GetComponent<engine::MeshRenderer>()->material->color.g = 0.5f; }, true},
        {"a book hidden", [](Scene& s) { s.book->SetActive(false); }, true},
        {"a label's text", [](Scene& s) { s.label->text = "Time : 41"; }, true},
        {"a label fades", [](Scene& s) { s.label->color.a = 0.9f; }, true},
        {"a bar creeps by a tenth of a pixel", [](Scene& s) { s.bar->sizeDelta.x -= 0.1f; }, false},
        {"a bar shrinks by two pixels", [](Scene& s) { s.bar->sizeDelta.x -= 2; }, true},
        {"a sparkle plays", [](Scene& s) { s.sparkle->Play(); }, true},
        {"the window is resized", [](Scene& s) { s.world.app().screenWidth = 1080; }, true},
    };
    for (const Case& c : cases) {
        // A new scene for each case keeps one change from leaking into the next comparison.
        Scene s;
        std::uint64_t before = s.Signature();
        c.change(s);
        // Checks both directions: a missed change would leave the picture frozen, a needless one
        // would cost a frame.
        EXPECT_EQ(s.Signature() != before, c.redraw) << c.what;
    }
}

// The 0.1 s tick falls well inside the 0.5 s burst, so the passing of time alone must alter the
// signature.
TEST(FrameSignature, AParticleBurstAsksForAFrameAsLongAsItRuns) {
    Scene s;
    s.sparkle->duration = 0.5f;
    s.sparkle->Play();
    std::uint64_t last = s.Signature();
    s.world.Tick(0.1f);
    EXPECT_NE(s.Signature(), last);
    s.sparkle->Stop();
    // Read again after Stop, because stopping may itself change the picture; what is tested is
    // that later ticks no longer do.
    last = s.Signature();
    s.world.Tick(0.1f);
    EXPECT_EQ(s.Signature(), last);
}

TEST(FrameSignature, SeesWhatTheOverlayDraws) {
    Scene s;
    int secondsLeft = 5;
    // Captures secondsLeft by reference, so the same overlay draws "5" at first and "4" later. The
    // signature has to depend on what the callback draws, not on which callback it is.
    auto overlay = [&](engine::World&, engine::render::UiPainter& p) {
        p.DrawText(std::to_string(secondsLeft), {0, 0, 100, 100}, 40, engine::Color::White());
    };
    std::uint64_t before = s.Signature(overlay);
    // Two signatures of an unchanged overlay must agree, or the game would redraw without end
    // while an ad is up.
    EXPECT_EQ(s.Signature(overlay), before);
    secondsLeft = 4;
    EXPECT_NE(s.Signature(overlay), before);
}

}  // namespace
