#include "engine/core/component_cast.h"

namespace engine::detail {

void KindMemo::Add(const std::type_info* type, bool isA) {
    if ((used_ + 1) * 2 > slots_.size()) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
        used_ = 0;
        for (const Slot& s : old)
            if (s.type) Add(s.type, s.isA);
    }
    size_t i = Start(type);
    while (slots_[i].type && slots_[i].type != type) i = (i + 1) & (slots_.size() - 1);
    if (!slots_[i].type) ++used_;
    slots_[i] = {type, isA};
}

}  // namespace engine::detail
