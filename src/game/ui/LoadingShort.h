// The short loading overlay around advertisements: a full-screen dimmer (visible or an
// invisible input blocker) with an optional animation, created on first use.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/graphics.h"

namespace common {

class LoadingShort : public engine::Component {
  public:
    static constexpr const char* kPrefab = "Prefabs/UI/LoadingShort";
    static constexpr engine::Color SHOW_DIMMED_COLOR{0, 0, 0, 0.7f};
    static constexpr engine::Color HIDE_DIMMED_COLOR{0, 0, 0, 0};

    engine::Ref<engine::ui::Image> dimmed;

    static LoadingShort* singletone();
    static void Show(bool isShowDimmed, bool loadingAnim);
    static void Hide();
    static bool isLoading();
    static void SetLoading(bool loading);

  private:
    bool loading_ = false;
};

}  // namespace common
