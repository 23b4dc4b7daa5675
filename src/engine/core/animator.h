// Animator: named states with a length and timed events, on scaled time.
//
//   anim->AddState("Open", 0.3f, /*loop=*/false, [](Object& o, float t) { scale o by t; });
//   anim->AddEvent("Open", 0.3f, "OnOpened");
//   anim->onEvent = [this](const std::string& name) { ... };
//   anim->Play("Open");
//
// A state's pose function is applied every frame with its normalised time 0..1; an
// event fires once per pass when the state's time crosses it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Object;

class Animator : public Component {
  public:
    using Pose = std::function<void(Object&, float normalizedTime)>;
    void AddState(const std::string& name, float length, bool loop = false, Pose pose = nullptr);
    void AddEvent(const std::string& state, float time, const std::string& eventName);
    void Play(const std::string& state, float normalizedTime = 0);
    bool HasState(const std::string& state) const { return states_.count(state) > 0; }
    const std::string& currentState() const { return current_; }
    float normalizedTime() const;
    bool IsPlaying(const std::string& state) const;
    float speed = 1.0f;
    bool unscaledTime = false;
    std::function<void(const std::string& eventName)> onEvent;

    void Update() override;

  private:
    struct State {
        float length;
        bool loop;
        Pose pose;
        std::vector<std::pair<float, std::string>> events;
    };
    std::map<std::string, State> states_;
    std::string current_;
    float time_ = 0;
};

}  // namespace engine
