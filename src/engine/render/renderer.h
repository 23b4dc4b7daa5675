// Renderer: draws a World with OpenGL ES 2.0 / WebGL 1 — every enabled camera's view of
// the 3D scene (meshes with materials, pictures, 3D text labels, sprites, particles),
// then the UI canvases in draw order, then an overlay hook (the ad stand-in's screens).
// It reads the scene and never changes game state.
//
//   render::Renderer renderer;
//   if (!renderer.Init(fontDir, error)) ...           // with a current GL context
//   each frame, after world.Tick(dt):
//   if (renderer.Render(world, fbWidth, fbHeight, LetterboxViewport(fbWidth, fbHeight))) swap buffers;
//   renderer.Capture("shot.png");                     // optional, before the buffer swap
//
// A frame that would look exactly like the last one drawn is not drawn (Render returns
// false and the screen keeps its picture): a title face at rest, a still board or a paused
// game cost no drawing, which is what a phone's battery and a busy page's main thread want.
// Invalidate() forces the next frame (a window that lost its picture); a benchmark that
// times drawing turns the check off with SetDrawUnchangedFrames(true).
//
// ServeScreenCaptures(world) makes the renderer the world's engine::ScreenCapture: a
// requested shot is written after the next frame is drawn.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/image_io.h"
#include "engine/render/viewport.h"

namespace engine {
class World;
}

namespace engine::render {

// Canvas-space drawing for overlays (reference canvas units, origin bottom-left).
class UiPainter {
  public:
    virtual ~UiPainter() = default;
    virtual void FillRect(const Rect& rect, Color color) = 0;
    virtual void DrawPicture(const Rect& rect, const std::string& picturePath, Color tint) = 0;
    virtual void DrawText(const std::string& text, const Rect& rect, float fontSize, Color color,
                          float hAlign = 0.5f, float vAlign = 0.5f) = 0;
};

struct RenderStats {
    int drawCalls = 0;
    int meshes = 0;
    int glyphs = 0;
    int uiElements = 0;
};

class Renderer {
  public:
    using Overlay = std::function<void(World&, UiPainter&)>;
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders and loads the baked font from `fontDir` (font_atlas.json and
    // its picture). Without a font, text is skipped and one line is logged; false only
    // when the GL side cannot be set up.
    bool Init(const std::string& fontDir, std::string& error);
    // A lost GL context (a phone's GPU reset, a browser taking back a page's context) takes
    // every GL object with it. ContextLost forgets them (the deletes it issues go to the
    // lost context, which ignores them) and keeps what is not GL: the overlay, the captures
    // asked for, the drawing switch. Render must not be called until Init has run again on
    // the restored context: it builds the programs from their sources and the buffers, loads
    // the font again, reloads each picture from content as it is next drawn, and the next
    // frame is drawn whatever it shows.
    void ContextLost();
    // True when it drew; false when the frame would have come out as the last one did.
    bool Render(World& world, int framebufferWidth, int framebufferHeight, const Viewport& viewport);
    void Invalidate();
    void SetDrawUnchangedFrames(bool on);
    // A picture's content file ("pictures/Sprites/Hands/hand_paw.png") fetched later: drawn as
    // plain colour without a word until PictureArrived, then read and drawn at once.
    void ExpectPicture(const std::string& file);
    void PictureArrived(const std::string& file);  // or given up on: then reported missing
    // Writes the last rendered viewport as a PNG (call before swapping buffers).
    bool Capture(const std::string& path);
    // The same picture in memory (rows top to bottom, opaque).
    bool Capture(Image& out);
    void SetOverlay(Overlay overlay);
    void ServeScreenCaptures(World& world);
    const RenderStats& stats() const;
    bool hasFont() const;

  private:
    struct Impl;
    void WritePendingCaptures();
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::render
