// A two-state icon: the lit image shows when on, the effect element when off.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

class ToggleEfx : public engine::Component {
  public:
    engine::Ref<engine::Object> onImage;
    engine::Ref<engine::Object> offImage;  // never switched
    engine::Ref<engine::Object> effect;

    void Awake() override {
        if (auto* o = onImage.get()) o->SetActive(false);
    }
    void Set_ToggleOn(bool set) {
        if (auto* o = onImage.get()) o->SetActive(set);
        if (auto* e = effect.get()) e->SetActive(!set);
    }
    bool isOn() const {
        auto* o = onImage.get();
        return o && o->activeSelf();
    }
};
