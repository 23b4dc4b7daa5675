// Camera: a perspective view from an object along its local +z axis (y up).
//
// Screen points are pixels with the origin at the bottom left. The viewport rectangle is
// normalised (0..1) within the screen.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The camera's view as it is now, worked out once for many points: each WorldToScreenPoint
// otherwise walks the camera's parents for its pose and works out the lens again.
struct ScreenProjection {
    Quat toView;  // world to camera rotation
    Vec3 eye;
    float tanHalf = 1;
    float aspect = 1;
    Rect pixels;
    Vec3 WorldToScreenPoint(Vec3 worldPoint) const;
};

class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rect rect{0, 0, 1, 1};
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    int depth = 0;

    Rect pixelRect() const;
    float aspect() const;
    Ray ScreenPointToRay(Vec2 screenPoint) const;
    // Screen pixel position of a world point; z is the depth along the view axis.
    Vec3 WorldToScreenPoint(Vec3 worldPoint) const;
    ScreenProjection Projection() const;

    static Camera* main();  // first enabled camera of the current world
};

}  // namespace engine
