// The RenderSystem's shadow map: the sun's view of the casters around the
// main camera, in two cascades side by side in one depth texture.
#include <algorithm>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PictureRenderer.h"
#include "platform/render/RenderList.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"

namespace arena {

void RenderSystem::UploadDynamicCasters() {
    if (!_shadowVao) {
        glGenVertexArrays(1, &_shadowVao);
        glGenBuffers(1, &_shadowVbo);
        glGenBuffers(1, &_shadowIbo);
    }
    glBindVertexArray(_shadowVao);
    const std::size_t vboBytes = _shadowVertices.size() * sizeof(Vec3), iboBytes = _shadowIndices.size() * sizeof(std::uint32_t);
    glBindBuffer(GL_ARRAY_BUFFER, _shadowVbo);
    if (vboBytes > _shadowVboBytes) {
        _shadowVboBytes = vboBytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_shadowVboBytes), nullptr, GL_DYNAMIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vboBytes), _shadowVertices.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _shadowIbo);
    if (iboBytes > _shadowIboBytes) {
        _shadowIboBytes = iboBytes * 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_shadowIboBytes), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(iboBytes), _shadowIndices.data());
    glBindVertexArray(0);
}

void RenderSystem::DrawShadowMap(const Camera& camera, const RenderRegistry& reg) {
    const RenderSettings& rs = RenderSettings::Current();
    const DirectionalLight* sun = nullptr;
    for (const DirectionalLight* l : reg.lights.Items())
        if (InScene(*l)) {
            sun = l;
            break;
        }
    if (!rs.shadowsEnabled || rs.shadowStrength <= 0 || !sun || sun->Intensity() <= 0) {
        _farShadowFresh = false;
        return;
    }
    const View view = MakeView(camera);
    const float split = std::min(rs.shadowSplit, rs.shadowDistance * 0.9f);
    const float farEnd = std::min(rs.shadowDistance, camera.Far());
    const Transform& t = camera.GetTransform();
    const ShadowView sv{t.Position(), t.Rotation(), camera.FieldOfView(),
                        static_cast<float>(_target.width) / static_cast<float>(_target.height)};
    const Vec3 lightDirection = sun->Direction();
    constexpr float kReachBehind = 80; // casters this far towards the sun still count
    constexpr float kCasterMargin = 3;  // metres outside the view a moving caster may stand
    _cascades[0] = FitShadowCascade(sv, camera.Near(), split, lightDirection, kShadowSize, kReachBehind);
    // The far cascade is drawn every other frame while it keeps its place: a
    // frame late, its shadows are far off. When the view turns or jumps it
    // is drawn at once.
    const ShadowCascade far = FitShadowCascade(sv, split, farEnd, lightDirection, kShadowSize, kReachBehind, kFarCascadeMargin);
    const bool farStill = _farShadowFresh && ShadowCascadeNear(_cascades[1], far, kFarCascadeMargin);
    const bool drawFar = !farStill || _farShadowSkipped;
    _farShadowSkipped = !drawFar;
    _farShadowFresh = true;
    if (drawFar) _cascades[1] = far;

    const Frustum frusta[2] = {Frustum::FromViewProjection(_cascades[0].viewProj), Frustum::FromViewProjection(_cascades[1].viewProj)};
    // Pictures face the main camera, so their shadows match what it sees; each
    // goes to the cascades it falls in (one call per picture texture there:
    // one for all that share the atlas).
    for (SpriteBatch& b : _shadowSprites) b.Begin();
    for (const PictureRenderer* p : reg.pictures.Items()) {
        if (!InScene(*p) || !((view.mask >> p->Owner()->Layer()) & 1u)) continue;
        const Transform& pt = p->GetTransform();
        const Vec3 scale = pt.LossyScale();
        const Vec2 half = p->Size() * Vec2(std::abs(scale.x), std::abs(scale.y)) * 0.5f;
        if (glm::distance(pt.Position(), view.position) > farEnd + glm::length(half)) continue;
        Vec3 right, up;
        FacingAxes(p->Facing(), pt, view, right, up);
        right *= half.x;
        up *= half.y;
        const Vec3 c = pt.Position();
        const Vec3 corners[4] = {c - right - up, c + right - up, c + right + up, c - right + up};
        const TextureInfo& texture = PictureFor(p->Picture(), p->_textureSlot, p->_textureCacheId);
        const float radius = glm::length(half);
        if (!view.frustum.SphereVisible(c, radius + kCasterMargin)) continue;
        // A picture well before the split shades the near cascade's ground:
        // it is left out of the far one (a long shadow past the split is cut).
        const bool nearOne = frusta[0].SphereVisible(c, radius);
        const bool farOne = drawFar && frusta[1].SphereVisible(c, radius) && glm::distance(c, view.position) + radius > split;
        for (int k = 0; k < 2; ++k)
            if (k == 0 ? nearOne : farOne) _shadowSprites[k].AddQuad(SpritePass::Cutout, texture.id, corners, texture.uvMin, texture.uvMax, 0xFFFFFFFFu);
    }
    for (SpriteBatch& b : _shadowSprites) b.Upload();

    // The dynamic casters in world space, in one buffer; by the same rule as
    // the pictures, the near cascade's indices first, then the far one's.
    _shadowVertices.clear();
    _shadowIndices.clear();
    _shadowFarIndices.clear();
    for (const MeshRenderer* r : reg.dynamicMeshes.Items()) {
        if (!InScene(*r) || !((view.mask >> r->Owner()->Layer()) & 1u)) continue;
        const Material& m = r->GetMaterial();
        const MeshData& mesh = r->Kind() == MeshKind::Custom ? r->Mesh() : CoarsePrimitiveMesh(r->Kind());
        if (m.color.a < 1 || !m.castsShadows || m.unlit || mesh.vertices.empty()) continue;
        const Mat4& world = r->GetTransform().LocalToWorld();
        const float scale = std::max({glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))});
        const Vec3 centre = Vec3(world * Vec4((mesh.boundsMin + mesh.boundsMax) * 0.5f, 1));
        const float radius = glm::length(mesh.boundsMax - mesh.boundsMin) * 0.5f * scale;
        // Moving things well out of the player's view (behind them) cast
        // nothing: their shadows seldom reach into it.
        if (!view.frustum.SphereVisible(centre, radius + kCasterMargin)) continue;
        const bool nearOne = frusta[0].SphereVisible(centre, radius);
        const bool farOne = drawFar && frusta[1].SphereVisible(centre, radius) && glm::distance(centre, view.position) + radius > split;
        if (!nearOne && !farOne) continue;
        const auto base = static_cast<std::uint32_t>(_shadowVertices.size());
        for (const MeshVertex& v : mesh.vertices) _shadowVertices.push_back(Vec3(world * Vec4(v.position, 1)));
        for (std::uint32_t index : mesh.indices) {
            if (nearOne) _shadowIndices.push_back(base + index);
            if (farOne) _shadowFarIndices.push_back(base + index);
        }
    }
    _shadowNearIndices = _shadowIndices.size();
    _shadowIndices.insert(_shadowIndices.end(), _shadowFarIndices.begin(), _shadowFarIndices.end());
    _stats.shadowVertices = static_cast<int>(_shadowVertices.size());
    if (!_shadowIndices.empty()) UploadDynamicCasters();

    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glViewport(0, 0, 2 * kShadowSize, kShadowSize);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_TRUE);
    if (drawFar) {
        glClear(GL_DEPTH_BUFFER_BIT);
    } else {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, kShadowSize, kShadowSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    // The casters' faces turned away from the sun only: the level's boxes
    // and the moving meshes are closed, so their far sides draw the same
    // shadow for half the depth writes (and lit faces never test against
    // themselves). Pictures are flat: both sides. The slope offset and the
    // receivers' normal offset keep what is left free of acne.
    {
        const Vec3 toSun = -lightDirection;
        const Vec3 t = glm::normalize(glm::cross(std::abs(toSun.y) < 0.9f ? kUp : kRight, toSun));
        const Vec3 b = glm::cross(toSun, t);
        // A face towards the sun, counter-clockwise around its outward normal as the meshes wind.
        const Vec4 p0 = _cascades[0].viewProj * Vec4(0, 0, 0, 1), p1 = _cascades[0].viewProj * Vec4(t, 1),
                   p2 = _cascades[0].viewProj * Vec4(b, 1);
        const float area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
        glFrontFace(area > 0 ? GL_CCW : GL_CW);
        glCullFace(GL_FRONT);
        glEnable(GL_CULL_FACE);
    }
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    const Mat4 identity(1);
    for (int c = 0; c < (drawFar ? 2 : 1); ++c) {
        glViewport(c * kShadowSize, 0, kShadowSize, kShadowSize);
        const Mat4& lightViewProj = _cascades[c].viewProj;
        glUseProgram(_depthProgram.Id());
        glUniformMatrix4fv(_du.viewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
        glUniformMatrix4fv(_du.model, 1, GL_FALSE, glm::value_ptr(identity));
        int triangles = 0;
        for (const ShadowStatic& m : _shadowStatic) {
            if (m.mesh.indexCount == 0 || !((view.mask >> m.layer) & 1u)) continue;
            _stats.shadowCasters += DrawChunks(m.mesh, m.chunks, frusta[c], triangles, ChunkDepth{});
        }
        const std::size_t first = c == 0 ? 0 : _shadowNearIndices;
        const std::size_t count = c == 0 ? _shadowNearIndices : _shadowIndices.size() - _shadowNearIndices;
        if (count > 0) {
            glBindVertexArray(_shadowVao);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
            ++_stats.shadowCasters;
        }
        if (_shadowSprites[c].QuadCount() > 0) {
            glDisable(GL_CULL_FACE);
            glUseProgram(_depthCutoutProgram.Id());
            glUniformMatrix4fv(_dcu.viewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
            _stats.shadowCasters += _shadowSprites[c].Draw(SpritePass::Cutout, _dcu.texture);
            glEnable(GL_CULL_FACE);
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    _shadowCamera = &camera;
}

} // namespace arena
