// Inside the renderer: the state shared by its passes (scene_pass.cpp, ui_pass.cpp).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/font_metrics.h"
#include "engine/render/lit_meshes.h"
#include "engine/render/quad_batch.h"
#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture_cache.h"

namespace engine {
class Camera;
class Object;
}  // namespace engine

namespace engine::render {

// Distance-field thresholds: baked pixels of distance moved from the outline, for an atlas
// baked at kThickenReferenceBakePx (scaled with the bake size, so text looks the same
// whatever size a build bakes its atlas at).
inline constexpr float kBoldThickenPx = 1.2f;
inline constexpr float kOutlinePx = 3.0f;
inline constexpr float kThickenReferenceBakePx = 56.0f;

struct Renderer::Impl : UiPainter {
    QuadBatch batch;
    LitMeshes meshes;
    TextureCache textures;
    Light light;
    std::optional<FontMetrics> font;
    Texture fontTexture;
    Overlay overlay;
    RenderStats stats;
    Viewport viewport;
    float uiPixelsPerUnit = 1;
    std::vector<std::string> pendingCaptures;

    void DrawCamera(World& world, const Camera& camera);
    void DrawUi(World& world);
    void DrawUiObject(Object& object, float groupAlpha);
    void DrawSliced(const Rect& rect, const Texture& texture, Color color);

    // Distance-field shading for text whose em is `pixelsPerEm` screen pixels.
    QuadShade TextShade(float pixelsPerEm, bool bold, float thickenPx = 0) const;
    // Lays out and draws text in canvas space.
    void DrawCanvasText(const TextBox& box, const std::string& text, Color outline);

    void FillRect(const Rect& rect, Color color) override;
    void DrawPicture(const Rect& rect, const std::string& picturePath, Color tint) override;
    void DrawText(const std::string& text, const Rect& rect, float fontSize, Color color, float hAlign,
                  float vAlign) override;
};

}  // namespace engine::render
