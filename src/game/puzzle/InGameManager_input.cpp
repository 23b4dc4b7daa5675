// Pointer handling: press picks up a run, hold drags it, release drops it; the run
// lookup and the redraw of the held row.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/haptics.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui_system.h"
#include "game/flow/StatusManager.h"
#include "game/progress/BoardHooks.h"
#include "game/puzzle/BookMotion.h"
#include "game/puzzle/CreateMap.h"
#include "game/puzzle/InGameManager.h"
#include "game/ui/SoundManager.h"

namespace {

BookMotion* MotionOf(book* b) {
    return b ? b->GetComponent<BookMotion>() : nullptr;
}

}  // namespace

bool InGameManager::CastPointer() {
    const engine::Camera* cam = mainCamera.get();
    if (!cam) return false;
    engine::Ray ray = cam->ScreenPointToRay(world().input().mousePosition());
    static const int bookLayer = engine::Layers::NameToLayer("Book");
    return engine::Physics::Raycast(ray, hit_, 1e9f, 1 << bookLayer);
}

// Where the pointer's ray crosses the plane the held run moves in (z = bookTakeOffZ): a
// finger beyond the row's ends, over a gap or over resting books still moves the run.
std::optional<float> InGameManager::PointerOnHeldPlane() const {
    return ScreenToHeldPlane(world().input().mousePosition());
}

std::optional<float> InGameManager::ScreenToHeldPlane(engine::Vec2 screen) const {
    const engine::Camera* cam = mainCamera.get();
    if (!cam) return std::nullopt;
    const engine::Ray ray = cam->ScreenPointToRay(screen);
    if (std::abs(ray.direction.z) < 1e-6f) return std::nullopt;
    const float t = (bookTakeOffZ - ray.origin.z) / ray.direction.z;
    if (!(t > 0)) return std::nullopt;
    return ray.GetPoint(t).x;
}

void InGameManager::MouseInput() {
    if (common::StatusManager::instance()->gameState != common::GameState::PLAY) {
        DropHeldRun();
        return;
    }
    engine::Input& input = world().input();
    const bool down = input.GetMouseButtonDown(0);
    const bool held = input.GetMouseButton(0) && !down;
    const bool up = input.GetMouseButtonUp(0);
    if (!down && !held && !up) return;

    if (down) {
        // A control under the finger takes the press: it never lifts the book beneath it.
        if (world().ui().IsPointerOverGameObject()) return;
        if (!CastPointer()) return;
        book* pressed = hit_.object ? hit_.object->GetComponentInParent<book>() : nullptr;
        if (!pressed || BookInRow(pressed->lineIdx, pressed->originIdx) != pressed) return;
        engine::Log::Info(std::to_string(pressed->originIdx));
        // Measured in the plane the run is then dragged in, so that it does not jump at the
        // first held frame.
        const float x = PointerOnHeldPlane().value_or(hit_.point.x);
        if (const auto slot = board_.SlotOf(pressed->lineIdx, pressed->originIdx))
            PickUp(pressed->lineIdx, *slot, x);
        return;
    }
    if (held) {
        if (!HeldBook()) return;
        if (const auto x = PointerOnHeldPlane()) DragTo(*x);
        return;
    }
    Drop();
}

bool InGameManager::PickUp(int line, int slot, float pointerX) {
    DropHeldRun();
    if (slot < 0 || slot >= board_.Length(line)) return false;
    const auto run = board_.RunOf(line, board_.At(line, slot));
    if (!run) return false;
    board_.held = HeldRun{line, *run};
    common::SoundManager::instance()->PlaySFX("BookSelect", 0.4f, 0.8f);
    progress::board_hooks::PickedUp(*this);
    grabOffset_ = pointerX - SlotPosition(line, run->first).x;
    // A book still gliding to its slot would otherwise be pulled back by its move.
    for (book* b : DraggedBooks()) {
        world().tweens().Kill(&b->object());
        if (BookMotion* m = MotionOf(b)) m->Lift(b->originPos, LiftOffset(*b));
    }
    LiftRunMarks();
    return true;
}

void InGameManager::DragTo(float pointerX) {
    if (!HeldBook()) return;
    FollowPointer(pointerX);
    Reorder();
}

void InGameManager::Drop() {
    if (!HeldBook()) {
        board_.held.reset();
        return;
    }
    common::SoundManager::instance()->PlaySFX("BookDrop", 0.2f, 0.5f);
    liftedMarks_.clear();
    CheckGroupOrder();
    PlaceDropped();
    for (book* b : DraggedBooks())
        if (BookMotion* m = MotionOf(b)) m->Settle();
    board_.held.reset();
    progress::board_hooks::Dropped(*this);
}

// Play left with a run in the hand (time out, pause, an ad): the run goes back into its
// slots at once, so that it does not hang lifted over the row when play resumes.
void InGameManager::DropHeldRun() {
    if (!HeldBook()) {
        board_.held.reset();
        return;
    }
    PlaceDropped();
    for (book* b : DraggedBooks())
        if (BookMotion* m = MotionOf(b)) m->Rest();
    for (const auto& mark : std::exchange(liftedMarks_, {}))
        if (engine::Object* o = mark.get()) o->SetActive(true);
    board_.held.reset();
}

// A run's marks belong to the shelf edge under it: lifted with the books they would hang
// in the air below the row. The judgement after the drop draws them again where the
// order then stands.
void InGameManager::LiftRunMarks() {
    liftedMarks_.clear();
    for (book* b : DraggedBooks())
        for (const engine::Ref<engine::Object>& mark : {b->slelectGroupObj, b->fxObj})
            if (engine::Object* o = mark.get(); o && o->activeSelf()) {
                o->SetActive(false);
                liftedMarks_.push_back(mark);
            }
}

// A book whose rebuild destroyed it counts as nothing held, also within the frame of the
// rebuild.
book* InGameManager::HeldBook() const {
    if (!board_.held) return nullptr;
    book* b = BookAt(board_.held->line, board_.held->slots.first);
    return b && !b->destroyed() ? b : nullptr;
}

std::vector<book*> InGameManager::DraggedBooks() const {
    std::vector<book*> out;
    if (!board_.held) return out;
    const HeldRun& held = *board_.held;
    for (int s = held.slots.first; s <= held.slots.last; ++s)
        if (book* b = BookAt(held.line, s)) out.push_back(b);
    return out;
}

void InGameManager::PlaceDropped() {
    if (!board_.held) return;
    const HeldRun& held = *board_.held;
    for (int s = held.slots.first; s <= held.slots.last; ++s)
        if (book* b = BookAt(held.line, s)) b->object().SetPosition(SlotPosition(held.line, s));
}

engine::Vec3 InGameManager::LiftOffset(const book& b) const {
    engine::Vec3 out{0, bookTakeOffRise, bookTakeOffZ - b.originPos.z};
    const engine::Camera* cam = mainCamera.get();
    const auto* box = b.object().GetComponent<engine::BoxCollider>();
    if (!cam || !box) return out;
    const engine::Vec3 edgeHere = b.object().TransformPoint(
        {box->center.x, box->center.y - box->size.y / 2, box->center.z - box->size.z / 2});
    const engine::Vec3 edge = edgeHere - b.object().position() + b.originPos;
    const engine::Vec3 eye = cam->object().position();
    if (std::abs(edge.z - eye.z) > 1e-4f) out.y += (edge.y - eye.y) * out.z / (edge.z - eye.z);
    return out;
}

void InGameManager::StandHeldRun(const std::vector<book*>& run, int line, float x) const {
    const float w = BookWidth();
    const int k = static_cast<int>(run.size());
    const float lo = SlotPosition(line, 0).x;
    const float hi = SlotPosition(line, board_.Length(line) - k).x;
    const float first = std::clamp(x, lo, std::max(lo, hi));
    for (int i = 0; i < k; ++i) {
        engine::Object& o = run[static_cast<size_t>(i)]->object();
        o.SetPosition({first + w * static_cast<float>(i), o.position().y, bookTakeOffZ});
    }
}

void InGameManager::FollowPointer(float pointerX) {
    const float w = BookWidth();
    const std::vector<book*> dragged = DraggedBooks();
    const int k = static_cast<int>(dragged.size());
    if (k == 0) return;
    const float x0 = pointerX - grabOffset_;
    heldLeftCentre_ = x0 + w / 2;
    heldRightCentre_ = x0 + w * static_cast<float>(k - 1) + w / 2;
    StandHeldRun(dragged, board_.held->line, x0);
}

// Every book outside the hand glides to the slot the rows now give it.
void InGameManager::MoveBookDraw() {
    if (!board_.held) return;
    const HeldRun& held = *board_.held;
    for (int i = 0; i < board_.Length(held.line); ++i) {
        book* b = BookAt(held.line, i);
        if (!b) continue;
        const engine::Vec3 target = SlotPosition(held.line, i);
        b->originPos = target;
        if (!held.slots.Contains(i)) GlideBook(b->object(), target, moveSpeed);
    }
}

void InGameManager::Vibrate() {
    engine::World::Current().haptics().PlaySelection();
    common::SoundManager::instance()->PlaySFX("BookNext", 0.2f, 0.8f);
}
