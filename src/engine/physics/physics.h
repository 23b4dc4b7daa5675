// Ray tests against box colliders, filtered by named layers.
//
//   int mask = Layers::GetMask("Book");
//   RaycastHit hit;
//   if (Physics::Raycast(camera->ScreenPointToRay(p), hit, 1000.f, mask)) hit.object->...
#pragma once

#include <string>

#include "engine/core/camera.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Object;

// Named layers 0..31. A few are fixed; any other name gets the next free number.
class Layers {
  public:
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    static int GetMask(const std::string& name) { return 1 << NameToLayer(name); }
};

// An axis-aligned box in its object's local space (it turns and scales with the object).
// Colliders list themselves with their world when they wake, so a ray test visits only
// colliders rather than every component.
class BoxCollider : public Component {
  public:
    Vec3 center;
    Vec3 size{1, 1, 1};
    void Awake() override;
    void OnDestroy() override;
};

struct RaycastHit {
    Object* object = nullptr;
    BoxCollider* collider = nullptr;
    Vec3 point;
    float distance = 0;
};

class Physics {
  public:
    static constexpr int kAllLayers = ~0;
    // Nearest hit on an active collider whose object's layer is in the mask.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 1e9f,
                        int layerMask = kAllLayers);
};

}  // namespace engine
