// QuadBatch: textured, coloured quads (UI, text, sprites, particles) gathered into as
// few draw calls as the texture and matrix changes allow.
//
//   batch.Begin(matrix);
//   batch.SetTexture(tex);
//   batch.Quad(corners, uv, color, QuadKind::Image);
//   batch.Flush();                    // also done by Begin / SetTexture on a change
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl.h"
#include "engine/render/gl_program.h"
#include "engine/render/mat4.h"

namespace engine::render {

// How the fragment shader reads the texture: an Image multiplies colour by texel, Text
// thresholds the distance field in the texel's alpha at `edge` with `smoothing` either side.
struct QuadShade {
    float kind = 0;  // 0 image, 1 distance-field text
    float edge = 0.5f;
    float smoothing = 0.05f;
    static QuadShade Image() { return {}; }
    static QuadShade Text(float edge, float smoothing) { return {1, edge, smoothing}; }
};

struct QuadUv {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // top-left, bottom-right
};

class QuadBatch {
  public:
    QuadBatch() = default;
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;
    ~QuadBatch();
    // Issues the shader program's build; Init (which starts it when this was not called)
    // takes the result, so work done between the two overlaps the driver's.
    void StartBuild();
    bool Init(std::string& error);
    void Begin(const Mat4& matrix);
    void SetTexture(GLuint texture);
    // Corners: top-left, top-right, bottom-right, bottom-left.
    void Quad(const Vec3 corners[4], QuadUv uv, Color color, QuadShade shade);
    // An axis-aligned rectangle at z = 0 (UI space).
    void Rect2D(const Rect& r, QuadUv uv, Color color, QuadShade shade);
    void Flush();
    int drawCalls = 0;
    int quads = 0;

  private:
    std::optional<ProgramBuild> build_;
    struct Vertex {
        float x, y, z, u, v, r, g, b, a, kind, edge, smoothing;
    };
    GLuint program_ = 0;
    GLuint vbo_ = 0;
    GLint matrixLoc_ = -1;
    GLint textureLoc_ = -1;
    GLuint texture_ = 0;
    Mat4 matrix_;
    std::vector<Vertex> vertices_;
};

}  // namespace engine::render
