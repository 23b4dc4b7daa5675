// The full-screen fade overlay.
//
//   fade->ReadyFade(1);                                        // opaque now
//   fade->StartCoroutine(fade->Co_WaitShowFade(done, 0, 0.5f, 1, false));
//
// The fade is a tween of the image's alpha on scaled time (frozen at time scale 0).
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "engine/ui/graphics.h"

class FadeEfx : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> image;

    void ReadyFade(float value);
    void ShowFade(std::function<void()> callback, float endValue, float duration, bool active);
    engine::Task Co_WaitShowFade(std::function<void()> callback, float endValue, float duration,
                                 float waitTime, bool active);
};
