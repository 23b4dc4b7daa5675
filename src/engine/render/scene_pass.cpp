// The 3D pass of one camera: opaque meshes first, then everything blended (see-through
// meshes, 3D text labels, sprites, particles) from far to near.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/drawables.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/particles.h"
#include "engine/render/renderer_impl.h"

namespace engine::render {

namespace {

constexpr float kOpaqueAlpha = 0.999f;

struct Blended {
    float depth;
    std::function<void()> draw;
};

struct Opaque {
    float depth;
    MeshRenderer::Mesh mesh;
    Mat4 model;
    Color color;
    GLuint texture;
};

// A mirroring transform (an odd number of negative scales) turns the faces' winding round.
bool Mirrors(const Mat4& m) {
    Vec3 x{m.At(0, 0), m.At(1, 0), m.At(2, 0)}, y{m.At(0, 1), m.At(1, 1), m.At(2, 1)},
        z{m.At(0, 2), m.At(1, 2), m.At(2, 2)};
    return Vec3::Dot(Vec3::Cross(x, y), z) < 0;
}

float TextHAlign(TextMesh::Anchor a) {
    switch (a) {
        case TextMesh::Anchor::UpperLeft:
        case TextMesh::Anchor::MiddleLeft:
            return 0.0f;
        default:
            return 0.5f;
    }
}

float TextVAlign(TextMesh::Anchor a) {
    switch (a) {
        case TextMesh::Anchor::UpperLeft:
        case TextMesh::Anchor::UpperCenter:
            return 1.0f;
        case TextMesh::Anchor::LowerCenter:
            return 0.0f;
        default:
            return 0.5f;
    }
}

// World units of one em of a label (see TextMesh).
float EmOf(const TextMesh& t) {
    constexpr float kEmPerFontSize = 0.1f;
    float size = t.fontSize > 0 ? static_cast<float>(t.fontSize) : 10.0f;
    return t.characterSize * size * kEmPerFontSize;
}

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A label's colour: its own, tinted by the material colour of a renderer on the same object
// (labels are coloured through their material's "_Color" too).
Color LabelColor(const Object& o, Color own) {
    if (auto* mr = o.GetComponent<MeshRenderer>(); mr && mr->material) return Times(own, mr->material->color);
    return own;
}

}  // namespace

void Renderer::Impl::DrawCamera(World& /*world*/, const Camera& cam) {
    Rect pr = cam.pixelRect();
    auto px = [](float v) { return static_cast<int>(std::lround(v)); };
    int x = viewport.x + px(pr.x), y = viewport.y + px(pr.y), w = px(pr.width), h = px(pr.height);
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    Color bg = cam.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClearDepthf(1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);

    const Object& camObj = cam.object();
    Mat4 view = Mat4::ViewOf(camObj);
    Mat4 viewProj =
        Mat4::Perspective(cam.fieldOfView, cam.aspect(), cam.nearClipPlane, cam.farClipPlane) * view;
    float tanHalf = std::tan(cam.fieldOfView * 0.5f * kDeg2Rad);
    auto depthOf = [&](const Object& o) { return view.TransformPoint(o.position()).z; };
    auto pixelsPerWorldUnit = [&](float depth) { return depth > 0 ? h / (2 * depth * tanHalf) : 0.0f; };

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    meshes.Begin(viewProj, light);
    std::vector<Blended> blended;
    std::vector<Opaque> opaque;
    const GLuint white = textures.White().id;
    auto textureOf = [&](const std::string& path) {
        GLuint t = path.empty() ? 0 : textures.Get(path).id;
        return t ? t : white;
    };

    for (Component* c : camObj.world().allComponents()) {
        if (!c->isActiveAndEnabled()) continue;
        Object& o = c->object();
        if (auto* mr = dynamic_cast<MeshRenderer*>(c)) {
            if (!mr->material || o.GetComponent<TextMesh>()) continue;
            const Material& m = *mr->material;
            if (m.color.a <= 0) continue;
            Mat4 model = Mat4::WorldOf(o);
            GLuint tex = textureOf(m.texture);
            ++stats.meshes;
            if (m.color.a >= kOpaqueAlpha) {
                opaque.push_back({depthOf(o), mr->mesh, model, m.color, tex});
            } else {
                auto mesh = mr->mesh;
                Color color = m.color;
                blended.push_back({depthOf(o), [this, mesh, model, color, tex, viewProj] {
                                       batch.Flush();
                                       meshes.Begin(viewProj, light);
                                       meshes.Draw(mesh, model, color, tex);
                                   }});
            }
        } else if (auto* tm = dynamic_cast<TextMesh*>(c)) {
            if (!font || tm->text.empty()) continue;
            float depth = depthOf(o);
            float emWorld = EmOf(*tm) * std::fabs(o.lossyScale().y);
            QuadShade shade = TextShade(emWorld * pixelsPerWorldUnit(depth), false);
            blended.push_back(
                {depth, [this, tm, &o, shade] {
                     TextBox box;
                     box.fontSize = 1;
                     box.hAlign = TextHAlign(tm->anchor);
                     box.vAlign = TextVAlign(tm->anchor);
                     box.wrap = tm->maxWidth > 0;
                     float width = EmOf(*tm) > 0 ? tm->maxWidth / EmOf(*tm) : 0;
                     box.rect = {-box.hAlign * width, 0, width, 0};
                     box.richText = tm->richText;
                     box.color = LabelColor(o, tm->color);
                     TextLayout laid = LayoutText(*font, tm->text, box);
                     Mat4 model = Mat4::WorldOf(o);
                     float s = EmOf(*tm);
                     batch.SetTexture(fontTexture.id);
                     for (const auto& q : laid.quads) {
                         const Rect& r = q.quad;
                         const Vec3 corners[4] = {
                             model.TransformPoint({r.x * s, (r.y + r.height) * s, 0}),
                             model.TransformPoint({(r.x + r.width) * s, (r.y + r.height) * s, 0}),
                             model.TransformPoint({(r.x + r.width) * s, r.y * s, 0}),
                             model.TransformPoint({r.x * s, r.y * s, 0})};
                         QuadShade qs = shade;
                         if (q.bold) qs.edge -= kBoldThickenPx * font->pixelDistScale / 255.0f;
                         batch.Quad(corners, {q.u0, q.v0, q.u1, q.v1}, q.color, qs);
                     }
                     stats.glyphs += static_cast<int>(laid.quads.size());
                 }});
        } else if (auto* sr = dynamic_cast<SpriteRenderer*>(c)) {
            if (sr->color.a <= 0) continue;
            GLuint tex = textureOf(sr->sprite);
            blended.push_back({depthOf(o), [this, sr, &o, tex] {
                                   Mat4 model = Mat4::WorldOf(o);
                                   float hw = sr->size.x * 0.5f, hh = sr->size.y * 0.5f;
                                   const Vec3 corners[4] = {model.TransformPoint({-hw, hh, 0}),
                                                            model.TransformPoint({hw, hh, 0}),
                                                            model.TransformPoint({hw, -hh, 0}),
                                                            model.TransformPoint({-hw, -hh, 0})};
                                   batch.SetTexture(tex);
                                   batch.Quad(corners, {}, sr->color, QuadShade::Image());
                               }});
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
            if (!ps->isPlaying()) continue;
            Vec3 right = camObj.rotation().Rotate({1, 0, 0}), up = camObj.rotation().Rotate({0, 1, 0});
            blended.push_back(
                {depthOf(o), [this, ps, &o, right, up, white] {
                     Vec3 origin = o.position();
                     float scale = std::fabs(o.lossyScale().x);
                     batch.SetTexture(white);
                     for (const Particle& p :
                          ParticlesAt(ps->maxParticles, ps->duration, ps->elapsed(), ps->loop, scale)) {
                         Vec3 c0 = origin + p.offset;
                         Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
                         const Vec3 corners[4] = {c0 - r + u, c0 + r + u, c0 + r - u, c0 - r - u};
                         Color col = ps->startColor;
                         col.a *= p.alpha;
                         batch.Quad(corners, {}, col, QuadShade::Image());
                     }
                 }});
        }
    }

    // Near to far, and only the faces turned to the camera: the software rasteriser's cost
    // is the pixels it shades, and the depth test then skips most hidden ones.
    std::stable_sort(opaque.begin(), opaque.end(),
                     [](const Opaque& a, const Opaque& b) { return a.depth < b.depth; });
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    for (const Opaque& m : opaque) {
        glFrontFace(Mirrors(m.model) ? GL_CCW : GL_CW);
        meshes.Draw(m.mesh, m.model, m.color, m.texture);
    }
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);

    std::stable_sort(blended.begin(), blended.end(),
                     [](const Blended& a, const Blended& b) { return a.depth > b.depth; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Labels and pictures lie on their book's faces: pull them forward so they win the depth test.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    batch.Begin(viewProj);
    for (auto& b : blended) b.draw();
    batch.Flush();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace engine::render
