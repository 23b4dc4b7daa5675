// Pointer handling: press picks up a run, hold drags it, release drops it; the run
// lookup and the redraw of the held row.
#include <cmath>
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

bool Contains(const std::vector<int>& v, int x) {
    for (int e : v)
        if (e == x) return true;
    return false;
}

}  // namespace

InGameManager::Run InGameManager::CheckGroupOrderMatch(int selectNum, int LineNum, bool isSelect,
                                                       bool isFirstSelect) const {
    if (LineNum < 0 || LineNum >= static_cast<int>(matchBooks.size())) return std::nullopt;
    const std::vector<MatchBook>& slots = matchBooks[static_cast<size_t>(LineNum)];
    const int n = static_cast<int>(slots.size());
    int c = 0;
    while (c < n) {
        std::vector<int> run;
        bool holds = false;
        for (int j = c; j < n; ++j) {
            if (!isFirstSelect && checkGroupTmp && Contains(*checkGroupTmp, j)) break;
            if (slots[static_cast<size_t>(j)].originIdx != slots[static_cast<size_t>(c)].originIdx + (j - c))
                break;
            run.push_back(j);
            holds = holds || slots[static_cast<size_t>(j)].originIdx == selectNum;
        }
        if (isSelect && holds) return run;
        if (run.size() >= 2) {
            if (holds) return run;
            c = run.back() + 1;
        } else {
            ++c;
        }
    }
    return std::nullopt;
}

bool InGameManager::CastPointer() {
    const engine::Camera* cam = mainCamera.get();
    if (!cam) return false;
    engine::Ray ray = cam->ScreenPointToRay(world().input().mousePosition());
    static const int bookLayer = engine::Layers::NameToLayer("Book");
    layerMask = 1 << bookLayer;
    return engine::Physics::Raycast(ray, hit, 1e9f, layerMask);
}

// Where the pointer's ray crosses the plane the held run moves in (z = bookTakeOffZ): a
// finger beyond the row's ends, over a gap or over resting books still moves the run.
bool InGameManager::CastOnHeldPlane() {
    const engine::Camera* cam = mainCamera.get();
    if (!cam) return false;
    const engine::Ray ray = cam->ScreenPointToRay(world().input().mousePosition());
    if (std::abs(ray.direction.z) < 1e-6f) return false;
    const float t = (bookTakeOffZ - ray.origin.z) / ray.direction.z;
    if (!(t > 0)) return false;
    hit.point = ray.GetPoint(t);
    return true;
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
        book* pressed = hit.object ? hit.object->GetComponentInParent<book>() : nullptr;
        if (!pressed) return;
        selectBook = pressed;
        engine::Log::Info(std::to_string(pressed->originIdx));
        checkGroupTmp = CheckGroupOrderMatch(pressed->originIdx, pressed->lineIdx, true, true);
        checkGroup = checkGroupTmp ? *checkGroupTmp : std::vector<int>{};
        if (checkGroupTmp) {
            common::SoundManager::instance()->PlaySFX("BookSelect", 0.4f, 0.8f);
            progress::board_hooks::PickedUp(*this);
            SelectBookMoveFirst();
        }
        return;
    }
    if (held) {
        if (!HeldBook()) return;
        if (!checkGroupTmp || !CastOnHeldPlane()) return;
        SelectBookMove();
        GameLogic();
        return;
    }
    if (!HeldBook()) {
        selectBook.reset();
        return;
    }
    if (checkGroupTmp) {
        common::SoundManager::instance()->PlaySFX("BookDrop", 0.2f, 0.5f);
        liftedMarks_.clear();
        CheckGroupOrder();
        PlaceDropped();
        for (book* b : DraggedBooks())
            if (BookMotion* m = MotionOf(b)) m->Settle();
        progress::board_hooks::Dropped(*this);
    }
    selectBook.reset();
}

// Play left with a run in the hand (time out, pause, an ad): the run goes back into its
// slots at once, so that it does not hang lifted over the row when play resumes.
void InGameManager::DropHeldRun() {
    if (!HeldBook()) return;
    if (checkGroupTmp) {
        PlaceDropped();
        for (book* b : DraggedBooks())
            if (BookMotion* m = MotionOf(b)) m->Rest();
    }
    for (const auto& mark : std::exchange(liftedMarks_, {}))
        if (engine::Object* o = mark.get()) o->SetActive(true);
    selectBook.reset();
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
    book* b = selectBook.get();
    return b && !b->destroyed() ? b : nullptr;
}

std::vector<book*> InGameManager::DraggedBooks() const {
    std::vector<book*> out;
    const book* held = selectBook.get();
    if (!held || !checkGroupTmp) return out;
    const auto& slots = matchBooks[static_cast<size_t>(held->lineIdx)];
    for (int s : *checkGroupTmp)
        if (book* b = BookInRow(held->lineIdx, slots[static_cast<size_t>(s)].originIdx)) out.push_back(b);
    return out;
}

void InGameManager::PlaceDropped() {
    const book* held = selectBook.get();
    const auto& slots = matchBooks[static_cast<size_t>(held->lineIdx)];
    for (int s : *checkGroupTmp) {
        const MatchBook& slot = slots[static_cast<size_t>(s)];
        if (book* b = BookInRow(held->lineIdx, slot.originIdx)) b->object().SetPosition(slot.originPos);
    }
}

void InGameManager::SelectBookMoveFirst() {
    const book* held = selectBook.get();
    const auto& slots = matchBooks[static_cast<size_t>(held->lineIdx)];
    // Measured in the plane the run is then dragged in, so that it does not jump at the
    // first held frame.
    CastOnHeldPlane();
    posBetweenLay = hit.point.x - slots[static_cast<size_t>(checkGroupTmp->front())].originPos.x;
    // A book still gliding to its slot would otherwise be pulled back by its move.
    for (book* b : DraggedBooks()) {
        world().tweens().Kill(&b->object());
        if (BookMotion* m = MotionOf(b)) m->Lift(b->originPos, LiftOffset(*b));
    }
    LiftRunMarks();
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

void InGameManager::SelectBookMove() {
    const float w = BookWidth();
    const std::vector<book*> dragged = DraggedBooks();
    const int k = static_cast<int>(dragged.size());
    if (k == 0) return;
    const int n = static_cast<int>(matchBooks[static_cast<size_t>(selectBook->lineIdx)].size());
    const float x0 = hit.point.x - posBetweenLay;
    selectPosXLeft = x0 + w / 2;
    selectPosXRight = x0 + w * static_cast<float>(k - 1) + w / 2;
    selectPosX = x0 + w * static_cast<float>(k) / 2;
    const float lo = w / 2 - w * static_cast<float>(n) / 2;
    const float hi = w * static_cast<float>(n) / 2 - w / 2;
    float first = x0;
    if (selectPosXLeft <= lo)
        first = lo - w / 2;
    else if (selectPosXRight >= hi)
        first = hi + w / 2 - w * static_cast<float>(k);
    for (int i = 0; i < k; ++i) {
        engine::Object& o = dragged[static_cast<size_t>(i)]->object();
        o.SetPosition({first + w * static_cast<float>(i), o.position().y, bookTakeOffZ});
    }
}

void InGameManager::MoveBookDraw(bool /*lastSet*/) {
    const book* held = selectBook.get();
    if (!held || !checkGroupTmp || checkGroupTmp->empty()) return;
    const int line = held->lineIdx;
    const float w = BookWidth();
    const engine::Vec3 p = CreateMap::startPosChange()[static_cast<size_t>(line)];
    const int g0 = checkGroupTmp->front(), g1 = checkGroupTmp->back();
    auto& slots = matchBooks[static_cast<size_t>(line)];
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        MatchBook& slot = slots[static_cast<size_t>(i)];
        const engine::Vec3 target{p.x + w * static_cast<float>(i), p.y, p.z};
        slot.originPos = target;
        book* b = BookInRow(line, slot.originIdx);
        if (!b) continue;
        b->originPos = target;
        if (i < g0 || i > g1) {
            if (BookMotion* m = MotionOf(b)) {
                m->GlideTo(target, moveSpeed);
            } else {
                world().tweens().Kill(&b->object());
                world().tweens().Move(&b->object(), target, moveSpeed);
            }
        }
    }
}

void InGameManager::Vibrate() {
    engine::World::Current().haptics().PlaySelection();
    common::SoundManager::instance()->PlaySFX("BookNext", 0.2f, 0.8f);
}
