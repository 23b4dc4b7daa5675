// Ref<T>: a weak, generation-checked handle to an Object or a Component.
// `!ref` means its target no longer exists (destroyed at the end of a frame).
#pragma once

#include <type_traits>

#include "engine/core/handle.h"

namespace engine {

class World;
class Object;
class Component;

namespace detail {
void* Resolve(World* world, Handle h);
}

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: implicit on purpose, like a pointer
        if (target) {
            world_ = &target->world();
            handle_ = target->handle();
        }
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        void* p = detail::Resolve(world_, handle_);
        if (!p) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>) {
            // The slot holds the very component this Ref was made from, which is a T.
            return static_cast<T*>(static_cast<Component*>(p));
        } else {
            return static_cast<T*>(p);
        }
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return world_ == o.world_ && handle_ == o.handle_; }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Ref(); }

  private:
    World* world_ = nullptr;
    Handle handle_;
};

}  // namespace engine
