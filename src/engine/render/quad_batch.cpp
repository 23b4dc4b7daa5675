/*
 * Collects quads as triangles in one array on the CPU side and sends them to GL together. Begin
 * and SetTexture flush what is waiting before they change the matrix or texture, since a draw call
 * can use only one of each; Quad flushes when the array is full. Pictures and distance-field text
 * share one shader and are told apart by vertex data. Init must succeed before anything is drawn,
 * and the caller ends with Flush, or the last quads stay undrawn.
 */
#include "engine/render/quad_batch.h"

#include <cstddef>

#include "engine/render/gl_program.h"

namespace engine::render {

namespace {
const char* kVertex = R"(
attribute vec3 aPos;
attribute vec2 aUv;
attribute vec4 aColor;
attribute vec3 aShade;
uniform mat4 uMatrix;
varying vec2 vUv;
varying vec4 vColor;
varying vec3 vShade;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShade = aShade;
    gl_Position = uMatrix * vec4(aPos, 1.0);
}
)";

const char* kFragment = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
varying vec3 vShade;
void main() {
    vec4 t = texture2D(uTexture, vUv);
    if (vShade.x < 0.5) {
        gl_FragColor = t * vColor;
    } else {
        float a = smoothstep(vShade.y - vShade.z, vShade.y + vShade.z, t.a);
        gl_FragColor = vec4(vColor.rgb, vColor.a * a);
    }
}
)";

// These locations are handed to the program build and used again in Flush, so both places must
// agree on them.
enum : GLuint { kPos, kUv, kColor, kShade };
// A multiple of six, so a full array holds 4096 whole quads and a flush does not split one.
constexpr size_t kMaxVertices = 6 * 4096;
}  // namespace

QuadBatch::~QuadBatch() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (program_) glDeleteProgram(program_);
}

void QuadBatch::StartBuild() {
    const std::initializer_list<std::pair<GLuint, const char*>> attributes = {
        {kPos, "aPos"}, {kUv, "aUv"}, {kColor, "aColor"}, {kShade, "aShade"}};
    build_.emplace(kVertex, kFragment, attributes);
}

bool QuadBatch::Init(std::string& error) {
    if (!build_) StartBuild();
    program_ = build_->Finish(error);
    // Dropped on failure as well, so another call to Init starts a new build.
    build_.reset();
    if (!program_) return false;
    matrixLoc_ = glGetUniformLocation(program_, "uMatrix");
    textureLoc_ = glGetUniformLocation(program_, "uTexture");
    glGenBuffers(1, &vbo_);
    vertices_.reserve(kMaxVertices);
    return true;
}

void QuadBatch::Begin(const Mat4& matrix) {
    Flush();
    matrix_ = matrix;
}

void QuadBatch::SetTexture(GLuint texture) {
    if (texture == texture_) return;
    Flush();
    texture_ = texture;
}

void QuadBatch::Quad(const Vec3 c[4], QuadUv uv, Color color, QuadShade s) {
    // Flushing before the limit is passed also keeps the array within the capacity reserved by
    // Init.
    if (vertices_.size() + 6 > kMaxVertices) Flush();
    auto vertex = [&](const Vec3& p, float u, float v) {
        vertices_.push_back(
            {p.x, p.y, p.z, u, v, color.r, color.g, color.b, color.a, s.kind, s.edge, s.smoothing});
    };
    // Two triangles, 0-1-2 and 0-2-3, share the diagonal, because OpenGL ES has no quad primitive.
    vertex(c[0], uv.u0, uv.v0);
    vertex(c[1], uv.u1, uv.v0);
    vertex(c[2], uv.u1, uv.v1);
    vertex(c[0], uv.u0, uv.v0);
    vertex(c[2], uv.u1, uv.v1);
    vertex(c[3], uv.u0, uv.v1);
    ++quads;
}

void QuadBatch::Rect2D(const Rect& r, QuadUv uv, Color color, QuadShade shade) {
    const Vec3 corners[4] = {
        {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x + r.width, r.y, 0}, {r.x, r.y, 0}};
    Quad(corners, uv, color, shade);
}

void QuadBatch::Flush() {
    if (vertices_.empty()) return;
    // Program, uniforms, buffer and attributes are set on every flush, as other drawing may have
    // changed them since the last one.
    glUseProgram(program_);
    glUniformMatrix4fv(matrixLoc_, 1, GL_FALSE, matrix_.m);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glUniform1i(textureLoc_, 0);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    auto attrib = [](GLuint loc, int n, size_t offset) {
        glEnableVertexAttribArray(loc);
        // The offset counts from the start of the buffer bound at this moment, so vbo_ has to be
        // bound first.
        glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    attrib(kPos, 3, offsetof(Vertex, x));
    attrib(kUv, 2, offsetof(Vertex, u));
    attrib(kColor, 4, offsetof(Vertex, r));
    attrib(kShade, 3, offsetof(Vertex, kind));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls;
    vertices_.clear();
}

}  // namespace engine::render
