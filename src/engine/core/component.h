// Component: behaviour attached to an Object.
//
// Lifecycle, as a player's frame sees it: Awake (when added to an active object, or on
// its first activation), OnEnable, Start (before its first Update, in the frame after it
// was added), Update / LateUpdate each frame while active and enabled, OnDisable,
// OnDestroy (at the end of the frame in which it was destroyed). Application
// notifications reach every live component.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/handle.h"
#include "engine/core/ref.h"
#include "engine/core/task.h"

namespace engine {

class Object;
class World;

class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Object& object() const { return *object_; }
    World& world() const;
    Handle handle() const { return handle_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, not being destroyed, and on an object active in the hierarchy. Kept by the
    // World as each of those changes: the frame asks it of every component it calls.
    bool isActiveAndEnabled() const { return activeAndEnabled_; }
    bool destroyed() const { return destroyPending_; }
    // Rises with every component the World registers: the order the frame calls them in.
    std::uint64_t creationOrder() const { return order_; }

    template <class T>
    T* GetComponent() const;

    // Starts a sequence owned by this component; its first step runs inside this call.
    Coroutine StartCoroutine(Task task, const char* name = "");
    void StopCoroutine(Coroutine c);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

  private:
    friend class Object;
    friend class World;
    Object* object_ = nullptr;
    Handle handle_;
    std::uint64_t order_ = 0;
    bool enabled_ = true;
    bool activeAndEnabled_ = false;
    bool updates_ = true;      // has its own Update
    bool lateUpdates_ = true;  // has its own LateUpdate
    bool released_ = false;    // destroyed and off its object; freed when the flush ends
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyPending_ = false;
};

namespace detail {
// Whether T has its own Update or LateUpdate: a class that keeps the empty one is left out
// of that step of the frame. One whose method cannot be named here (private, overloaded)
// counts as having its own.
template <class T>
constexpr bool kHasOwnUpdate = !requires {
    requires std::is_same_v<decltype(&T::Update), void (Component::*)()>;
};
template <class T>
constexpr bool kHasOwnLateUpdate = !requires {
    requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
};
}  // namespace detail

}  // namespace engine
