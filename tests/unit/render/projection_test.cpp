// The renderer's matrices must agree with the engine's own camera math: a book drawn at a
// screen point is the book the ray test finds under the pointer there.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/camera.h"
#include "engine/core/object.h"
#include "engine/render/mat4.h"
#include "engine/render/particles.h"
#include "tests/support/headless.h"

namespace {

using engine::Vec3;
using engine::render::Mat4;

// The tolerance applies to each axis separately, not to the distance between the points.
void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Projection, MatchesTheCameraScreenMapping) {
    engine::test::HeadlessWorld world;
    world.app().screenWidth = 540;
    world.app().screenHeight = 960;
    engine::Object* camObj = world.CreateObject("Camera");
    // Off-centre and turned about all three axes, so a wrong sign or a swapped rotation order
    // cannot cancel out.
    camObj->SetLocalPosition({1, 2, -10});
    camObj->SetLocalRotation(engine::Quat::Euler(12, -8, 3));
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->fieldOfView = 40;
    // The view matrix applies first, then the projection; the aspect is 540 / 960 = 0.5625.
    Mat4 viewProj =
        Mat4::Perspective(cam->fieldOfView, cam->aspect(), cam->nearClipPlane, cam->farClipPlane) *
        Mat4::ViewOf(*camObj);
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{2, -1, 3}, Vec3{-1.5f, 2.5f, -4}}) {
        Vec3 ndc = viewProj.TransformPoint(p);
        Vec3 screen = cam->WorldToScreenPoint(p);
        // Maps -1..1 to pixels: an ndc.x of 0 gives (0 + 1) * 0.5 * 540 = 270, the middle of the
        // screen.
        EXPECT_NEAR((ndc.x + 1) * 0.5f * 540, screen.x, 0.05f);
        EXPECT_NEAR((ndc.y + 1) * 0.5f * 960, screen.y, 0.05f);
        // And the ray through that pixel passes through the point.
        engine::Ray ray = cam->ScreenPointToRay({screen.x, screen.y});
        Vec3 toPoint = p - ray.origin;
        // A unit direction times the distance must land on the point. The tolerance grows with the
        // distance, for example 0.02 at 10 units.
        ExpectNear(ray.direction * toPoint.Length(), toPoint, 2e-3f * toPoint.Length());
    }
}

// Depth follows the OpenGL convention, -1 at the near plane and 1 at the far one. The orthographic
// matrix keeps y upwards, with the canvas origin at the bottom left.
TEST(Projection, DepthRunsFromNearToFar) {
    Mat4 p = Mat4::Perspective(60, 0.5625f, 0.3f, 1000);
    EXPECT_NEAR(p.TransformPoint({0, 0, 0.3f}).z, -1, 1e-4f);
    EXPECT_NEAR(p.TransformPoint({0, 0, 1000}).z, 1, 1e-4f);
    Mat4 o = Mat4::Ortho(0, 1080, 0, 1920);
    ExpectNear(o.TransformPoint({1080, 1920, 0}), {1, 1, 0});
    ExpectNear(o.TransformPoint({0, 0, 0}), {-1, -1, 0});
}

TEST(Projection, WorldMatrixFollowsTheHierarchy) {
    engine::test::HeadlessWorld world;
    engine::Object* shelf = world.CreateObject("Shelf");
    shelf->SetLocalPosition({0, 1, 0});
    shelf->SetLocalScale({2, 1, 1});
    shelf->SetLocalRotation(engine::Quat::Euler(0, 30, 0));
    engine::Object* book = world.CreateObject("Book", shelf);
    book->SetLocalPosition({0.5f, 0, -0.2f});
    book->SetLocalScale({0.3f, 1.5f, 1});
    Mat4 m = Mat4::WorldOf(*book);
    // Two opposite corners of a unit box, so that position, rotation and scale of both parent and
    // child affect the result.
    for (Vec3 p : {Vec3{0.5f, 0.5f, -0.5f}, Vec3{-0.5f, -0.5f, 0.5f}})
        ExpectNear(m.TransformPoint(p), book->TransformPoint(p));

    // Normals stay perpendicular to the faces under non-uniform scale.
    float n[9];
    engine::render::NormalMatrix(m, n);
    Vec3 faceNormal{n[0] * 1, n[1] * 1, n[2] * 1};  // the +x face's normal
    // The edges along y and z span the +x face, so a normal perpendicular to both is perpendicular
    // to the face. Transforming the normal like an ordinary vector would not ensure this once
    // scales differ by axis.
    Vec3 alongFace = m.TransformVector({0, 1, 0});
    EXPECT_NEAR(Vec3::Dot(faceNormal, alongFace), 0, 1e-4f);
    EXPECT_NEAR(Vec3::Dot(faceNormal, m.TransformVector({0, 0, 1})), 0, 1e-4f);
}

// The particles are computed from the burst and the time alone, so equal arguments must give equal
// offsets.
TEST(Particles, BurstIsRepeatableAndFadesOut) {
    auto a = engine::render::ParticlesAt({}, {20, 1.0f, false, 1}, 0.3f);
    auto b = engine::render::ParticlesAt({}, {20, 1.0f, false, 1}, 0.3f);
    ASSERT_EQ(a.size(), 20u);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].offset, b[i].offset);
        EXPECT_GT(a[i].alpha, 0);
        EXPECT_LE(a[i].alpha, 1);
    }
    // The end is exclusive: at exactly 1.0 s a 1 s burst has no particles left, while a looping
    // one still has some at 7.3 s.
    EXPECT_TRUE(engine::render::ParticlesAt({}, {20, 1.0f, false, 1}, 1.0f).empty());
    EXPECT_FALSE(engine::render::ParticlesAt({}, {20, 1.0f, true, 1}, 7.3f).empty());  // a loop keeps going
    EXPECT_TRUE(engine::render::ParticlesAt({}, {0, 1.0f, false, 1}, 0.3f).empty());
}

// A burst born over half its duration, falling through air in the colours of its palette.
TEST(Particles, ALookSetsBirthFallAndColours) {
    engine::ParticleLook look;
    look.birthSpread = 0.5f;
    look.life = 1;
    look.lifeJitter = 0;
    // No starting speed and no push leave gravity and drag as the only causes of movement.
    look.speedMin = look.speedMax = 0;
    look.push = {0, 0, 0};
    look.gravity = -9;
    look.drag = 2;
    const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    look.palette = {red, blue};
    look.paletteSize = 2;
    const engine::render::Burst burst{40, 2.0f, false, 1};
    // Births spread over 0.5 * 2 s = 1 s, so at 0.1 s an even spread gives about 4 of the 40, and
    // at 1 s all are born.
    const size_t early = engine::render::ParticlesAt(look, burst, 0.1f).size();
    ASSERT_EQ(engine::render::ParticlesAt(look, burst, 1.0f).size(), 40u);
    EXPECT_LT(early, 10u) << "born all at once";
    const auto a = engine::render::ParticlesAt(look, burst, 1.5f),
               b = engine::render::ParticlesAt(look, burst, 1.6f);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_LT(b[i].offset.y, a[i].offset.y);
        // Falling speed levels off where drag balances gravity, at 9 / 2 = 4.5 units per second.
        // Dividing the drop by the 0.1 s between the samples gives the mean speed to compare.
        EXPECT_LE((a[i].offset.y - b[i].offset.y) / 0.1f, 4.5f + 1e-3f) << "faster than the air lets it fall";
        // Exact equality: a particle takes one palette colour, never a blend of the two.
        EXPECT_TRUE(a[i].color == red || a[i].color == blue);
    }
}

}  // namespace
