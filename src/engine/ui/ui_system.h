// UiSystem: the reference canvas, the UI draw order and pointer hit testing.
//
// The canvas is 1080 x 1920 reference units, expanded in one direction when the screen's
// aspect differs (the whole reference area always fits). At the start of each frame,
// after input is sampled, a press is hit-tested against raycast-target graphics from the
// top of the draw order down; the control under it (the graphic's object or an ancestor)
// gets the press, and a release over the same control clicks it. Game code asks
// IsPointerOverGameObject() before its own 3D ray tests.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class World;
class Object;
}  // namespace engine

namespace engine::ui {

class Selectable;
class Graphic;
class Canvas;

constexpr float kReferenceWidth = 1080.0f;
constexpr float kReferenceHeight = 1920.0f;

class UiSystem {
  public:
    explicit UiSystem(World& world) : world_(world) {}
    Vec2 canvasSize() const;
    float canvasScale() const;  // screen pixels per canvas unit
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;

    // Every active UI object in draw order (canvases by sorting order, then depth-first).
    void ForEachInDrawOrder(const std::function<void(Object&, float groupAlpha)>& fn) const;
    // Topmost raycast-target graphic at a canvas point, or nullptr. A graphic clipped
    // away (ClipOf) takes no press where it is not drawn.
    Graphic* HitTest(Vec2 canvasPoint) const;
    // The canvas rectangle the object is drawn inside: that of the nearest scrolling list
    // it lies in, or none when nothing clips it.
    static std::optional<Rect> ClipOf(const Object& object);

    // The canvases that have woken and are not destroyed, in creation order (Canvas
    // keeps it): the draw order runs every drawn frame and every press, and searching every
    // component of the world for the few canvases was most of it.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);

    bool IsPointerOverGameObject() const { return pointerOverUi_; }
    // A press on a control inside a scrolling list that moves this far (canvas units) up
    // or down becomes the list's drag: the control is not clicked and the list scrolls.
    static constexpr float kScrollSlop = 24;
    void ProcessPointer();

  private:
    World& world_;
    std::vector<Canvas*> canvases_;
    Ref<Selectable> pressed_;
    Vec2 pressedAt_;
    bool pointerOverUi_ = false;
};

}  // namespace engine::ui
