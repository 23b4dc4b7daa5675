// WinConfetti: the short burst of paper strips that rains over the board when a stage is
// won, before its "Good Job!!" banner. It listens for "GAME_FINISH" with "GAME_CLEAR" and
// plays a particle system held just in front of the board, across the camera's view.
#pragma once

#include "engine/core/camera.h"
#include "engine/core/component.h"
#include "engine/core/drawables.h"
#include "engine/core/ref.h"

class WinConfetti : public engine::Component {
  public:
    static constexpr float kSeconds = 1.4f;

    engine::Ref<engine::Camera> camera;

    void Start() override;
    void Play();
    engine::ParticleSystem* burst() const { return burst_.get(); }

  private:
    engine::ParticleSystem* MakeBurst();
    engine::Ref<engine::ParticleSystem> burst_;
};
