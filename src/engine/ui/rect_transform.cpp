/*
 * A rectangle is resolved by recursing up through parents to the first one without a
 * RectTransform, where the whole canvas at scale 1 is the starting frame. Anchors, offsets and
 * scales are then applied on the way back down. Nothing is cached, so a query sees the current
 * fields.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

namespace {
struct Frame {
    Rect rect;
    float scale;  // accumulated uniform scale of the frame
};

Frame FrameOf(const Object* o);

Frame ParentFrame(const Object* o) {
    const Object* p = o->parent();
    if (p && p->GetComponent<RectTransform>()) return FrameOf(p);
    Vec2 canvas = o->world().ui().canvasSize();
    return {{0, 0, canvas.x, canvas.y}, 1.0f};
}

Frame FrameOf(const Object* o) {
    const auto* rt = o->GetComponent<RectTransform>();
    Frame parent = ParentFrame(o);
    if (!rt) return parent;
    Vec2 span{(rt->anchorMax.x - rt->anchorMin.x) * parent.rect.width,
              (rt->anchorMax.y - rt->anchorMin.y) * parent.rect.height};
    // The span comes from the parent's already scaled rectangle; only sizeDelta still needs the
    // scale.
    Vec2 size = span + rt->sizeDelta * parent.scale;
    Vec2 anchorPivot{
        parent.rect.x + Lerp(rt->anchorMin.x, rt->anchorMax.x, rt->pivot.x) * parent.rect.width,
        parent.rect.y + Lerp(rt->anchorMin.y, rt->anchorMax.y, rt->pivot.y) * parent.rect.height};
    Vec2 pivotPos = anchorPivot + rt->anchoredPosition * parent.scale;
    Vec3 s = o->localScale();
    Vec2 scaled{size.x * s.x, size.y * s.y};
    // The pivot stays put: width 100 at scale 2, pivot 0.5 at x 500, gives x 400 and width 200.
    // Children inherit s.x for both axes, so scales are expected to be uniform.
    return {{pivotPos.x - scaled.x * rt->pivot.x, pivotPos.y - scaled.y * rt->pivot.y, scaled.x, scaled.y},
            parent.scale * s.x};
}
}  // namespace

Rect RectTransform::CanvasRect() const {
    return FrameOf(&object()).rect;
}

Vec2 RectTransform::parentSize() const {
    const Object* p = object().parent();
    if (p)
        if (auto* prt = p->GetComponent<RectTransform>()) return prt->size();
    return object().world().ui().canvasSize();
}

Vec2 RectTransform::size() const {
    Vec2 ps = parentSize();
    return {(anchorMax.x - anchorMin.x) * ps.x + sizeDelta.x,
            (anchorMax.y - anchorMin.y) * ps.y + sizeDelta.y};
}

}  // namespace engine::ui
