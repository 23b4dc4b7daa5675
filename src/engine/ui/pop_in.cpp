/*
 * Growth runs to a scale remembered from the first enable, not the current one, because a showing
 * cut short leaves the object partly grown.
 */
#include "engine/ui/pop_in.h"

#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"

namespace engine::ui {

void PopIn::OnEnable() {
    Object& o = object();
    if (!hasRestScale_) {
        restScale_ = o.localScale();
        hasRestScale_ = true;
    }
    world().tweens().Kill(&o);
    o.SetLocalScale(restScale_ * startScale);
    world().tweens().Scale(&o, restScale_, duration).SetEase(Ease::OutBack).SetDelay(delay);
}

}  // namespace engine::ui
