// Tweens: move an object or fade a value over a duration, with easing and a callback.
//
//   world.tweens().Move(book, target, 0.1f).OnComplete([] { ... });
//   world.tweens().To(obj, 0.3f, [img](float t) { img->color.a = t; }).SetEase(Ease::Linear);
//   world.tweens().Kill(obj);     // stops the object's running tweens, no callbacks
//
// Tweens advance once per frame after the tasks, on scaled time unless SetUpdate(true)
// asks for unscaled time; at time scale 0 they freeze. A tween made during a frame starts
// counting on the next one (like a wait), so a 0.5 s fade started at t ends at t + 0.5. A tween whose target
// object is destroyed ends silently. Default easing is OutQuad.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class World;
class Object;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutBack, InBack };
float ApplyEase(Ease ease, float t);

class TweenManager;

class TweenHandle {
  public:
    TweenHandle() = default;
    TweenHandle(TweenManager* m, std::uint64_t id) : manager_(m), id_(id) {}
    TweenHandle& OnComplete(std::function<void()> fn);
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetUpdate(bool unscaledTime);
    bool active() const;
    void Kill();
    std::uint64_t id() const { return id_; }

  private:
    TweenManager* manager_ = nullptr;
    std::uint64_t id_ = 0;
};

class TweenManager {
  public:
    explicit TweenManager(World& world) : world_(world) {}
    // `apply` receives the eased progress 0..1 each frame; called with 1 at the end.
    TweenHandle To(Object* target, float duration, std::function<void(float)> apply);
    TweenHandle Move(Object* target, Vec3 worldPosition, float duration);
    TweenHandle LocalMove(Object* target, Vec3 localPosition, float duration);
    TweenHandle Scale(Object* target, Vec3 localScale, float duration);
    void Kill(Object* target);
    void KillTarget(Handle target);
    size_t ActiveCount() const { return tweens_.size(); }
    size_t ActiveCount(const Object* target) const;
    void Advance();

  private:
    friend class TweenHandle;
    struct Tween {
        std::uint64_t id;
        Handle target;
        float duration;
        float delay = 0;
        float elapsed = 0;
        bool started = false;
        bool unscaled = false;
        bool killed = false;
        std::int64_t bornFrame = 0;
        Ease ease = Ease::OutQuad;
        std::function<void()> onStart;
        std::function<void(float)> apply;
        std::function<void()> onComplete;
    };
    Tween* FindTween(std::uint64_t id);
    TweenHandle Add(Object* target, float duration, std::function<void(float)> apply,
                    std::function<void()> onStart);

    World& world_;
    std::vector<Tween> tweens_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
