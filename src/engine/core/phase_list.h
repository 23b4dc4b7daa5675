// PhaseList: the components one step of the frame calls (Start, Update, LateUpdate),
// in creation order, so a frame walks only what takes part in that step.
//
// The World keeps each list true at every moment: a component joins when it becomes
// active and enabled and leaves when it stops being so, or is destroyed. The components
// a walk calls change the list under it (they enable, disable, activate, add and destroy
// others), so a walk keeps its place by creation order, not by index: it calls every
// member present when the walk reaches its place, and none made after the walk began.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class PhaseList {
  public:
    void Insert(Component* c);
    void Remove(Component* c);  // nothing happens when c is not a member
    bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }

    // Calls fn for each member made before `madeBefore` (a World::nextComponentOrder()
    // read as the walk began).
    template <class Fn>
    void Walk(std::uint64_t madeBefore, Fn&& fn) {
        size_t i = 0;
        while (i < items_.size()) {
            Component* c = items_[i];
            const std::uint64_t order = c->creationOrder();
            if (order >= madeBefore) return;
            fn(c);
            // Unchanged at our place: the next member is the next one in creation order.
            i = i < items_.size() && items_[i] == c ? i + 1 : FirstAtOrAfter(order + 1);
        }
    }

  private:
    size_t FirstAtOrAfter(std::uint64_t order) const;
    std::vector<Component*> items_;
};

}  // namespace engine
