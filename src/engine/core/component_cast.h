// ComponentAs<T>(c): what dynamic_cast<T*>(c) gives, with the answer remembered per
// most-derived class.
//
// GetComponent and the world's searches ask it of every component they pass, thousands of
// times a frame, and GCC's dynamic_cast compares class names as strings at each step it
// rules out. Whether a class is a T never changes, so it is worked out once per class (and
// thread); a yes is then a static_cast, which is exact for a T that has Component as a
// plain base. A T outside the Component family (an interface) keeps the dynamic_cast.
#pragma once

#include <type_traits>

#include "engine/core/component.h"

namespace engine {

namespace detail {
using KindCheck = bool (*)(Component*);
template <class T>
bool IsKind(Component* c) {
    return dynamic_cast<T*>(c) != nullptr;
}
// check(c), remembered by c's most-derived class and check. One table for every T keeps
// what each T adds to the program to a call (the web build's download counts it).
bool Remembered(Component* c, KindCheck check);
}  // namespace detail

template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;
    } else if constexpr (std::is_base_of_v<Component, T>) {
        return detail::Remembered(c, &detail::IsKind<T>) ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}

}  // namespace engine
