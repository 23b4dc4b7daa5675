// Generation-checked slots: the identity behind Ref<T>.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never issued: a default Handle is empty
    constexpr bool operator==(const Handle&) const = default;
};

class HandleTable {
  public:
    Handle Add(void* ptr);
    void Remove(Handle h);
    void* Get(Handle h) const {
        if (h.generation == 0 || h.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[h.index];
        return s.generation == h.generation ? s.ptr : nullptr;
    }

  private:
    struct Slot {
        void* ptr = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

}  // namespace engine
