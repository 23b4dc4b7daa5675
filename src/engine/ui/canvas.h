// Canvas roots, group alpha and grid layout.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::ui {

// Root of a UI tree drawn over the 3D scene; higher sortingOrder draws (and hits) on top.
// Each canvas that has woken is on the UI system's list, which the draw order reads.
class Canvas final : public Component {
  public:
    int sortingOrder = 0;
    void Awake() override;
    void OnDestroy() override;
};

// Multiplies the alpha of everything below; blocksRaycasts false lets presses through.
class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Places the active children in a grid of fixed cells, row by row from the top left.
class GridLayoutGroup : public Component {
  public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int constraintCount = 0;  // fixed column count; 0 fits as many as the width allows
    Vec2 padding{0, 0};       // left, top
    void LateUpdate() override { Layout(); }
    void Layout();
};

}  // namespace engine::ui
