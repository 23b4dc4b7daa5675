// LitMeshes: the unit box and quad of MeshRenderer, drawn with a material's colour and
// picture under one key light and a sky/ground ambient.
//
// Box: a cube of side 1 centred on the origin. Quad: a square of side 1 in the xy plane
// facing -z (towards a camera that looks along +z). Pictures are upright on the quad and
// on the box's -z face.
#pragma once

#include <optional>
#include <string>

#include "engine/core/drawables.h"
#include "engine/render/gl.h"
#include "engine/render/gl_program.h"
#include "engine/render/mat4.h"

namespace engine::render {

// One key light and a sky/ground ambient: faces turned up take the warm light of the
// room, faces turned down the darker bounce from the floor, so tops, fronts and
// undersides read apart even where the key light does not reach.
struct Light {
    Vec3 direction = Vec3{0.3f, -0.65f, 0.7f}.Normalized();  // the way the key light travels
    float key = 0.42f;                                       // the key light's strength
    Color sky{0.74f, 0.72f, 0.68f, 1};     // ambient on faces turned up (pastel covers stay bright)
    Color ground{0.42f, 0.38f, 0.36f, 1};  // ambient on faces turned down
};

class LitMeshes {
  public:
    LitMeshes() = default;
    LitMeshes(const LitMeshes&) = delete;
    LitMeshes& operator=(const LitMeshes&) = delete;
    ~LitMeshes();
    // Issues the shader program's build; Init (which starts it when this was not called)
    // takes the result, so work done between the two overlaps the driver's.
    void StartBuild();
    bool Init(std::string& error);
    void Begin(const Mat4& viewProjection, const Light& light);
    void Draw(MeshRenderer::Mesh mesh, const Mat4& model, Color color, GLuint texture);
    int drawCalls = 0;

  private:
    std::optional<ProgramBuild> build_;
    GLuint program_ = 0;
    GLuint vbo_ = 0, ibo_ = 0;
    GLint mvpLoc_ = -1, normalLoc_ = -1, colorLoc_ = -1, textureLoc_ = -1, lightLoc_ = -1, skyLoc_ = -1,
          groundLoc_ = -1, keyLoc_ = -1;
    Mat4 viewProjection_;
};

}  // namespace engine::render
