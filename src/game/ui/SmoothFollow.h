// Follows a target object on x and z (optionally smoothed), keeping y on the ground or
// locked to the target's height. Nothing in the game flow gives it a target.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace common {

class SmoothFollow : public engine::Component {
  public:
    static constexpr float SMOOTH_TIME = 0.3f;

    bool LockX = false, LockY = false, LockZ = false;
    float positionX = 0, positionY = 0, positionZ = 0;
    bool useSmoothing = false;
    engine::Vec3 velocity{0.5f, 0.5f, 0.5f};
    engine::Ref<engine::Object> targetObject;
    engine::Vec3 targetOriginPos;
    engine::Ref<engine::Component> manager;

    void Init(engine::Component* owner);
    void Update() override;

    // One follow step from c towards the target position p, `elapsed` seconds since start.
    engine::Vec3 Step(engine::Vec3 c, engine::Vec3 p, float dt, double elapsed);
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
};

}  // namespace common
