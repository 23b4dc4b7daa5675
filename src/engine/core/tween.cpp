/*
 * Keeps a list of running tweens and, once per frame, turns each one's elapsed time into eased
 * progress that it hands to a callback. The builders all go through Add, which appends an entry
 * and returns a handle holding just the manager and an id; each handle call looks the entry up
 * again. Ending a tween only sets its killed flag, and Advance erases flagged entries after its
 * loop, so indices stay valid while callbacks run.
 */
#include "engine/core/tween.h"

#include <memory>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

float ApplyEase(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // The halves meet at t = 0.5: 2 * 0.25 and -1 + 3 * 0.5 both give 0.5.
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::OutBack: {
            const float s = 1.70158f;
            float u = t - 1;
            // Passes 1 before settling: at t = 0.5, u is -0.5 and the result is about 1.088, so
            // callbacks must accept values above 1. InBack mirrors this and dips to about -0.088
            // at the same t.
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InBack: {
            const float s = 1.70158f;
            return t * t * ((s + 1) * t - s);
        }
    }
    return t;
}

// The pointer goes into the vector and holds only until a tween is added or erased, so use it at
// once. Killed entries count as missing, which makes setters on an ended tween do nothing.
TweenManager::Tween* TweenManager::FindTween(std::uint64_t id) {
    for (auto& t : tweens_)
        if (t.id == id && !t.killed) return &t;
    return nullptr;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (auto* t = manager_ ? manager_->FindTween(id_) : nullptr) t->onComplete = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto* t = manager_ ? manager_->FindTween(id_) : nullptr) t->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto* t = manager_ ? manager_->FindTween(id_) : nullptr) t->delay = seconds;
    return *this;
}
TweenHandle& TweenHandle::SetUpdate(bool unscaledTime) {
    if (auto* t = manager_ ? manager_->FindTween(id_) : nullptr) t->unscaled = unscaledTime;
    return *this;
}
bool TweenHandle::active() const {
    return manager_ && manager_->FindTween(id_) != nullptr;
}
void TweenHandle::Kill() {
    if (auto* t = manager_ ? manager_->FindTween(id_) : nullptr) t->killed = true;
}

TweenHandle TweenManager::Add(Object* target, float duration, std::function<void(float)> apply,
                              std::function<void()> onStart) {
    Tween t;
    t.id = nextId_++;
    // Without a target the entry gets an empty Handle; Advance looks a target up only when its
    // generation is nonzero.
    t.target = target ? target->handle() : Handle{};
    t.duration = duration;
    t.apply = std::move(apply);
    t.onStart = std::move(onStart);
    t.bornFrame = world_.time().frameCount();
    tweens_.push_back(std::move(t));
    return {this, tweens_.back().id};
}

TweenHandle TweenManager::To(Object* target, float duration, std::function<void(float)> apply) {
    return Add(target, duration, std::move(apply), nullptr);
}

// The start position is read when the tween starts, not here, so after a delay it moves from
// wherever the object is by then. The two lambdas share that value through the shared_ptr.
TweenHandle TweenManager::Move(Object* target, Vec3 worldPosition, float duration) {
    auto from = std::make_shared<Vec3>();
    Ref<Object> ref = target;
    return Add(
        target, duration,
        [ref, from, worldPosition](float t) {
            if (ref) ref->SetPosition(Vec3::Lerp(*from, worldPosition, t));
        },
        [ref, from] {
            if (ref) *from = ref->position();
        });
}

TweenHandle TweenManager::LocalMove(Object* target, Vec3 localPosition, float duration) {
    auto from = std::make_shared<Vec3>();
    Ref<Object> ref = target;
    return Add(
        target, duration,
        [ref, from, localPosition](float t) {
            if (ref) ref->SetLocalPosition(Vec3::Lerp(*from, localPosition, t));
        },
        [ref, from] {
            if (ref) *from = ref->localPosition();
        });
}

TweenHandle TweenManager::Scale(Object* target, Vec3 localScale, float duration) {
    auto from = std::make_shared<Vec3>();
    Ref<Object> ref = target;
    return Add(
        target, duration,
        [ref, from, localScale](float t) {
            if (ref) ref->SetLocalScale(Vec3::Lerp(*from, localScale, t));
        },
        [ref, from] {
            if (ref) *from = ref->localScale();
        });
}

void TweenManager::Kill(Object* target) {
    if (target) KillTarget(target->handle());
}

void TweenManager::KillTarget(Handle target) {
    for (auto& t : tweens_)
        if (t.target == target) t.killed = true;
}

// Leaves out killed entries that still await erasure, and gives 0 for a null target.
size_t TweenManager::ActiveCount(const Object* target) const {
    size_t n = 0;
    for (auto& t : tweens_) n += (!t.killed && target && t.target == target->handle()) ? 1 : 0;
    return n;
}

void TweenManager::Advance() {
    const float scaledDt = static_cast<float>(world_.time().deltaTime());
    const float unscaledDt = static_cast<float>(world_.time().unscaledDeltaTime());
    // Callbacks may add tweens: walk by index over the tweens that existed at the start.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        if (tweens_[i].killed) continue;
        // Made during this frame: this frame's time passed before it existed.
        if (tweens_[i].bornFrame == world_.time().frameCount()) continue;
        if (tweens_[i].target.generation != 0 && !world_.handles().Get(tweens_[i].target)) {
            tweens_[i].killed = true;
            continue;
        }
        float dt = tweens_[i].unscaled ? unscaledDt : scaledDt;
        if (tweens_[i].delay > 0) {
            tweens_[i].delay -= dt;
            if (tweens_[i].delay > 0) continue;
            // The part of the frame beyond the delay counts as play time: 0.05 s of delay left in
            // a 0.1 s frame gives dt = 0.05.
            dt = -tweens_[i].delay;
            tweens_[i].delay = 0;
        }
        if (!tweens_[i].started) {
            tweens_[i].started = true;
            if (tweens_[i].onStart) tweens_[i].onStart();
        }
        tweens_[i].elapsed += dt;
        // A duration of 0 finishes on the first frame that counts.
        float t = tweens_[i].duration > 0 ? tweens_[i].elapsed / tweens_[i].duration : 1.0f;
        // Float sums of frame times land a hair short of round durations.
        bool finished = t >= 1.0f - 1e-5f;
        // Run from a copy: if the callback adds a tween, the vector may reallocate and move the
        // stored function while it is running.
        auto apply = tweens_[i].apply;
        apply(finished ? 1.0f : ApplyEase(tweens_[i].ease, t));
        // The callback may have killed this tween, in which case onComplete must not run. The flag
        // is set before onComplete, so the handle already reads as inactive inside it.
        if (finished && !tweens_[i].killed) {
            tweens_[i].killed = true;
            if (auto done = std::move(tweens_[i].onComplete)) done();
        }
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.killed; });
}

}  // namespace engine
