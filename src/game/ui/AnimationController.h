// A wrapper over an object's animator with an end callback and a trigger callback that
// the animation's own events call (OnCompleteAnimation, OnTriggerAnimation).
#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>

#include "engine/core/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace common {

class AnimationController : public engine::Component {
  public:
    using Data = std::map<std::string, std::any>;
    using EndFunc = std::function<void(AnimationController*, const Data&)>;
    using TriggerFunc = std::function<void(AnimationController*, int, const Data&)>;

    engine::Ref<engine::Animator> animator;

    // Name of the state playing, or "" when none.
    std::string AnimationName() const;

    void Play(const std::string& name);
    void Play(const std::string& name, EndFunc endFunc, Data data);
    void Play(const std::string& name, EndFunc endFunc, TriggerFunc triggerFunc, Data data);
    void OnCompleteAnimation();
    void OnTriggerAnimation(int state);
    void Stop(bool initCallback);
    void Pause();
    void Resume();
    void InitCallBack();
    void ClearParam() { _data.clear(); }
    bool IsPlaying() const;
    bool IsRuntimeAnimationController() const;

  private:
    bool CanPlay() const;
    // The lifecycle Start stays visible beside this helper (clang warns when it is hidden).
    using engine::Component::Start;
    void Start(const std::string& name);

    Data _data;
    EndFunc _endFunc;
    TriggerFunc _triggerFunc;
};

}  // namespace common
