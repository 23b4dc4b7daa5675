// LitMeshes: the unit box and quad of MeshRenderer, drawn with a material's colour and
// picture under one directional light.
//
// Box: a cube of side 1 centred on the origin. Quad: a square of side 1 in the xy plane
// facing -z (towards a camera that looks along +z). Pictures are upright on the quad and
// on the box's -z face.
#pragma once

#include <string>

#include "engine/core/drawables.h"
#include "engine/render/gl.h"
#include "engine/render/mat4.h"

namespace engine::render {

struct Light {
    Vec3 direction = Vec3{0.35f, -0.6f, 0.75f}.Normalized();  // the way the light travels
    float ambient = 0.62f;  // share of the colour that needs no light (pastel covers stay bright)
};

class LitMeshes {
  public:
    LitMeshes() = default;
    LitMeshes(const LitMeshes&) = delete;
    LitMeshes& operator=(const LitMeshes&) = delete;
    ~LitMeshes();
    bool Init(std::string& error);
    void Begin(const Mat4& viewProjection, const Light& light);
    void Draw(MeshRenderer::Mesh mesh, const Mat4& model, Color color, GLuint texture);
    int drawCalls = 0;

  private:
    GLuint program_ = 0;
    GLuint vbo_ = 0, ibo_ = 0;
    GLint mvpLoc_ = -1, normalLoc_ = -1, colorLoc_ = -1, textureLoc_ = -1, lightLoc_ = -1, ambientLoc_ = -1;
    Mat4 viewProjection_;
};

}  // namespace engine::render
