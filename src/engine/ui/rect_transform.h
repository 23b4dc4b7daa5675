// RectTransform: the layout rectangle of a UI object, relative to its parent's rectangle.
//
// The pivot's position is the point between the anchors (at the pivot's fraction) plus
// anchoredPosition; size is the anchors' span plus sizeDelta. The object's localScale
// scales the rectangle about its pivot (popups animate it). Units are canvas units on the
// 1080 x 1920 reference canvas.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine::ui {

class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    // Rectangle in canvas units, origin bottom-left, including ancestors' scales.
    Rect CanvasRect() const;
    // Width/height of the rectangle before any scale.
    Vec2 size() const;
    Vec2 parentSize() const;

    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent completely.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        anchoredPosition = {0, 0};
        sizeDelta = {0, 0};
    }
};

// Points of a parent's rectangle, as anchor fractions (0, 0 is the bottom-left corner).
inline constexpr Vec2 kTopLeft{0, 1};
inline constexpr Vec2 kTopCentre{0.5f, 1};

// Gives `o` a rectangle of `size` whose own `anchor` point sits on its parent's, moved
// `x` across and `top` down from there: the rectangle keeps its place when the parent
// grows away from that point.
inline RectTransform* AddAnchoredRect(Object* o, Vec2 anchor, float x, float top, Vec2 size) {
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->pivot = anchor;
    rt->anchoredPosition = {x, -top};
    rt->sizeDelta = size;
    return rt;
}

}  // namespace engine::ui
