// ComponentAs<T>(c): what dynamic_cast<T*>(c) gives, with the answer remembered per
// most-derived class.
//
// GetComponent and the world's searches ask it of every component they pass, thousands of
// times a frame, and GCC's dynamic_cast compares class names as strings at each step it
// rules out. Whether a class is a T never changes, so it is worked out once per class (and
// thread); a yes is then a static_cast, which is exact for a T that has Component as a
// plain base. A T outside the Component family (an interface) keeps the dynamic_cast.
#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"

namespace engine::detail {

// Is-a answers by most-derived class: open addressing on the type_info's address, at most
// half full. A class whose type_info has two copies (one per shared library) has two
// entries, each right.
class KindMemo {
  public:
    enum class Answer : std::uint8_t { Unknown, Yes, No };
    Answer Find(const std::type_info* type) const {
        if (slots_.empty()) return Answer::Unknown;
        for (size_t i = Start(type);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i].type == type) return slots_[i].isA ? Answer::Yes : Answer::No;
            if (!slots_[i].type) return Answer::Unknown;
        }
    }
    void Add(const std::type_info* type, bool isA);

  private:
    struct Slot {
        const std::type_info* type = nullptr;
        bool isA = false;
    };
    size_t Start(const std::type_info* type) const {
        auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
        return static_cast<size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 40) & (slots_.size() - 1);
    }
    std::vector<Slot> slots_;
    size_t used_ = 0;
};

}  // namespace engine::detail

namespace engine {

template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;
    } else if constexpr (std::is_base_of_v<Component, T>) {
        thread_local detail::KindMemo memo;
        const std::type_info* type = &typeid(*c);
        switch (memo.Find(type)) {
            case detail::KindMemo::Answer::Yes:
                return static_cast<T*>(c);
            case detail::KindMemo::Answer::No:
                return nullptr;
            case detail::KindMemo::Answer::Unknown:
                break;
        }
        T* t = dynamic_cast<T*>(c);
        memo.Add(type, t != nullptr);
        return t;
    } else {
        return dynamic_cast<T*>(c);
    }
}

}  // namespace engine
