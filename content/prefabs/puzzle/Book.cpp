// The book template "Prefabs/Book": a book one unit wide (scaled to the book width by
// the board builder) and 4.2 tall, its pivot at the left edge on the shelf; the spine
// faces the camera (-z). A box collider on the layer "Book" covers the whole book. What is
// drawn on the book hangs from its "Lift" pivot (see BookMotion).
#include "game/puzzle/book.h"
#include "content/prefabs/puzzle/PuzzlePrefabs.h"
#include "engine/core/drawables.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/puzzle/BookMotion.h"
#include "game/puzzle/CreateMap.h"

namespace {

constexpr float kHeight = CreateMap::kBookHeight;
constexpr float kDepth = 2.4f;
constexpr float kCentreY = 0.5f;         // body centre above the pivot
constexpr float kFrontZ = -kDepth / 2;   // the spine
constexpr float kBookFaceWidth = 0.94f;  // of a slot: the rest is the gap between neighbours
constexpr float kSpineTop = kCentreY + kHeight / 2;
// Down the spine: the number low, the flash fading out just above its glyphs, the cover
// picture above that and the title along the rest. Every book size keeps the number at one
// height above the shelf (see CreateMap).
constexpr float kNumberY = -1.15f;
constexpr float kNumberCharSize = 0.105f;
constexpr float kNumberEm = kNumberCharSize * 4;  // at TextMesh's font size of 40
constexpr float kFlashBottom = kNumberY + 0.65f * kNumberEm;
// Placed for the tallest cover picture a group shows.
constexpr float kPictureY = kFlashBottom + 0.1f + CreateMap::kSeriesPictureHeight / 2;
constexpr float kTitleBottom = kPictureY + CreateMap::kSeriesPictureHeight / 2 + 0.1f;
constexpr float kTitleTop = kSpineTop - 0.08f;
constexpr float kTitleEm = 0.52f;
// The run marker lies on the face of the bottom board's front strip, just proud of it: at
// the strip's own depth the strip hides it.
constexpr float kRunMarkerY = puzzle_prefabs::kShelfBoardY;
constexpr float kRunMarkerHeight = 0.2f;
constexpr float kSelectGroupZ = kFrontZ - 0.05f;
constexpr float kRunMarkerZ = puzzle_prefabs::kShelfEdgeFrontZ - 0.02f - kSelectGroupZ;

engine::MeshRenderer* Box(engine::World& w, const char* name, engine::Object* parent, engine::Vec3 pos,
                          engine::Vec3 size, engine::Color colour) {
    engine::Object* o = w.CreateObject(name, parent);
    o->SetLocalPosition(pos);
    o->SetLocalScale(size);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->material->name = name;
    r->material->color = colour;
    return r;
}

engine::TextMesh* Label(engine::World& w, const char* name, engine::Object* parent, engine::Vec3 pos,
                        float charSize) {
    engine::Object* o = w.CreateObject(name, parent);
    o->SetLocalPosition(pos);
    auto* t = o->AddComponent<engine::TextMesh>();
    t->characterSize = charSize;
    t->anchor = engine::TextMesh::Anchor::MiddleCenter;
    t->richText = true;
    return t;
}

engine::Object* Empty(engine::World& w, const char* name, engine::Object* parent, engine::Vec3 pos) {
    engine::Object* o = w.CreateObject(name, parent);
    o->SetLocalPosition(pos);
    return o;
}

// Boards (the covers, left and right) stand a little proud of the page block, whose top
// shows the leaves' edges; the model is narrower than a slot, so neighbours stand apart.
void BuildModel(engine::World& w, book& b, engine::Object* model) {
    const engine::Color white = engine::Color::White();
    const float half = kBookFaceWidth / 2;
    b.bookCoverFront = Box(w, "CoverFront", model, {0, 0, kFrontZ}, {kBookFaceWidth, kHeight, 0.04f}, white);
    b.bookCoverLeft =
        Box(w, "CoverLeft", model, {-half + 0.025f, 0, 0.01f}, {0.05f, kHeight, kDepth - 0.02f}, white);
    b.bookCoverRight =
        Box(w, "CoverRight", model, {half - 0.025f, 0, 0.01f}, {0.05f, kHeight, kDepth - 0.02f}, white);
    b.bookCoverCenter = Box(w, "CoverCenter", model, {0, -0.04f, 0.04f},
                            {kBookFaceWidth - 0.1f, kHeight - 0.16f, kDepth - 0.12f}, white);
    b.bookCoverTop = Box(w, "CoverTop", model, {0, kHeight / 2 - 0.1f, 0.04f},
                         {kBookFaceWidth - 0.1f, 0.04f, kDepth - 0.12f}, white);
    b.bookCoverTop->material->texture = "Scene/pages";
    b.bookCoverBottom = Box(w, "CoverBottom", model, {0, -kHeight / 2 + 0.02f, 0.04f},
                            {kBookFaceWidth - 0.1f, 0.04f, kDepth - 0.12f}, white);
}

// The spine's rounding, drawn on the book.
void BuildSpineShade(engine::World& w, engine::Object* lift) {
    engine::Object* spine = Empty(w, "SpineShade", lift, {0.5f, kCentreY, kFrontZ - 0.022f});
    auto* shade = spine->AddComponent<engine::SpriteRenderer>();
    shade->sprite = "Scene/spine";
    shade->size = {kBookFaceWidth, kHeight};
}

// The soft shadows the book casts on the shelf's back and floor. Children of the book, so
// they follow it along the row; the book's motion keeps them on the shelf when it is lifted.
void BuildShadows(engine::World& w, BookMotion& motion, engine::Object* root) {
    engine::Object* back = Empty(w, "ShadowBack", root, {0.55f, kCentreY + 0.1f, kDepth / 2 + 0.12f});
    auto* backShadow = back->AddComponent<engine::SpriteRenderer>();
    backShadow->sprite = "Scene/shadow";
    backShadow->color = {1, 1, 1, 0.7f};
    backShadow->size = {1.5f, kHeight + 0.5f};
    engine::Object* floor = Empty(w, "ShadowFloor", root, {0.5f, kCentreY - kHeight / 2 + 0.01f, 0.1f});
    floor->SetLocalRotation(engine::Quat::Euler(90, 0, 0));
    auto* floorShadow = floor->AddComponent<engine::SpriteRenderer>();
    floorShadow->sprite = "Scene/shadow";
    floorShadow->color = {1, 1, 1, 0.55f};
    floorShadow->size = {1.25f, kDepth + 0.3f};
    motion.shadowBack = backShadow;
    motion.shadowFloor = floorShadow;
}

void BuildFront(engine::World& w, book& b, engine::Object* root) {
    const float z = kFrontZ - 0.03f;
    // Sized to stay readable on a three-row board fitted to a 9:16 phone.
    b.textMesh = Label(w, "TextNum", root, {0.5f, kNumberY, z}, kNumberCharSize);
    // The title runs down the spine, as printed on a real one: along its length a title of
    // six capitals stands letters as tall as a third of the spine's width.
    engine::TextMesh* title =
        Label(w, "Title", root, {0.5f, (kTitleBottom + kTitleTop) / 2, z}, kTitleEm / 4);
    title->object().SetLocalRotation(engine::Quat::Euler(0, 0, -90));
    title->maxWidth = kTitleTop - kTitleBottom;
    // A title too long for the spine wraps, and its lines are drawn smaller to fit across it.
    title->maxHeight = kTitleEm * 1.3f;
    b.tmpTextColumn = title;
    b.tmpTextwidth = title;
    engine::Object* pic = Empty(w, "Picture", root, {0.5f, kPictureY, z + 0.005f});
    b.sprites = pic->AddComponent<engine::SpriteRenderer>();
    b.sprites->size = {0.8f, 0.8f};
}

// A completed group's glints: a few per book, thrown up over the spines and falling back.
void SetSparkle(engine::ParticleSystem& ps) {
    using Look = engine::ParticleLook;
    ps.duration = 0.8f;
    ps.maxParticles = 6;
    ps.startColor = {1, 0.93f, 0.6f, 1};
    Look& l = ps.look;
    l.shape = Look::Shape::Sparkle;
    l.emitBox = {kBookFaceWidth, 1.2f, 0};
    l.directionDeg = 90;
    l.spreadDeg = 110;
    l.speedMin = 0.8f;
    l.speedMax = 2.0f;
    l.flattenY = 1.0f;
    l.push = {0, 0, -0.3f};
    l.gravity = -3.0f;
    l.sizeMin = 0.6f;
    l.sizeMax = 1.0f;
    l.shrink = 0.6f;
    l.fadeFrom = 0.5f;
    l.spinMax = 0.6f;
    l.twinkleHz = 6;
    l.birthSpread = 0.25f;
}

// A pale sheet that flashes when the book's group is completed, from the spine's top down
// to just above the number, fading out softly as it nears it: no edge crosses the spine, and
// the number keeps its contrast (on a paled cover white numbers most of all would not).
void BuildFlash(engine::World& w, book& b, BookMotion& motion, engine::Object* lift) {
    engine::Object* outline =
        Empty(w, "OutLineLight", lift, {0.5f, (kSpineTop + kFlashBottom) / 2, kFrontZ - 0.035f});
    b.outLineLight = outline->AddComponent<engine::SpriteRenderer>();
    b.outLineLight->sprite = "Scene/flash";
    b.outLineLight->size = {kBookFaceWidth, kSpineTop - kFlashBottom};
    b.outLineLight->color = {1, 1, 0.92f, 0};
    outline->SetActive(false);
    motion.flash = b.outLineLight;
}

void BuildEffects(engine::World& w, book& b, engine::Object* root) {
    // An ordered run is marked on the shelf's edge under it, stretched over the run: never
    // over the spines, whose numbers must keep their contrast.
    engine::Object* select = Empty(w, "SelectGroup", root, {0.5f, 0, kSelectGroupZ});
    b.slelectGroupObj = select;
    engine::Object* frame = Empty(w, "PlaneSelect", select, {0.5f, kRunMarkerY, kRunMarkerZ});
    b.planeSelectSprite = frame->AddComponent<engine::SpriteRenderer>();
    b.planeSelectSprite->color = {0.98f, 0.76f, 0.18f, 1};
    b.planeSelectSprite->size = {1, kRunMarkerHeight};
    select->SetActive(false);

    engine::Object* fx = Empty(w, "Fx", root, {0, 0, kFrontZ - 0.06f});
    b.fxObj = fx;
    engine::MeshRenderer* glow = Box(w, "FxGlow", fx, {0.5f, kCentreY + kHeight / 2 + 0.1f, 0}, {1, 0.16f, 1},
                                     {1, 0.9f, 0.45f, 0.95f});
    glow->mesh = engine::MeshRenderer::Mesh::Quad;
    fx->SetActive(false);

    engine::Object* star = Empty(w, "FxStar", root, {0.5f, kCentreY + kHeight / 2, kFrontZ});
    b.fxStar = star->AddComponent<engine::ParticleSystem>();
    SetSparkle(*b.fxStar);
    b.fxLight_LT = Empty(w, "FxLight_LT", root, {0, kCentreY + kHeight / 2, kFrontZ});
    b.fxLight_RT = Empty(w, "FxLight_RT", root, {1, kCentreY + kHeight / 2, kFrontZ});
    b.fxLight_LD = Empty(w, "FxLight_LD", root, {0, kCentreY - kHeight / 2, kFrontZ});
    b.fxLight_RD = Empty(w, "FxLight_RD", root, {1, kCentreY - kHeight / 2, kFrontZ});
}

engine::Object* BuildBookTemplate(engine::World& w, engine::Object* parent) {
    engine::Object* root = w.CreateObject("Book", parent);
    root->SetLayer(engine::Layers::NameToLayer("Book"));
    auto* collider = root->AddComponent<engine::BoxCollider>();
    collider->center = {0.5f, kCentreY, 0};
    collider->size = {1, kHeight, kDepth};
    auto* b = root->AddComponent<book>();
    auto* motion = root->AddComponent<BookMotion>();
    // Everything drawn on the book hangs from one pivot, which its motion eases while the
    // book itself stands where the puzzle puts it.
    engine::Object* lift = Empty(w, "Lift", root, {0, 0, 0});
    motion->liftPivot = lift;
    motion->footing = {0.5f, kCentreY - kHeight / 2, 0};
    engine::Object* model = Empty(w, "BookModel", lift, {0.5f, kCentreY, 0});
    b->bookModel = model;
    BuildModel(w, *b, model);
    BuildSpineShade(w, lift);
    BuildShadows(w, *motion, root);
    BuildFront(w, *b, lift);
    BuildFlash(w, *b, *motion, lift);
    BuildEffects(w, *b, root);
    motion->sparkle = b->fxStar;
    return root;
}

const bool kRegistered = (engine::World::RegisterPrefab(puzzle_prefabs::kBook, &BuildBookTemplate), true);

}  // namespace
