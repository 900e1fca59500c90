// The RenderSystem's shadow map: the sun's view of the casters around the
// main camera, in two cascades side by side in one depth texture.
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

void RenderSystem::DrawShadowMap(const Camera& camera, const RenderRegistry& reg) {
    const RenderSettings& rs = RenderSettings::Current();
    const DirectionalLight* sun = nullptr;
    for (const DirectionalLight* l : reg.lights.Items())
        if (InScene(*l)) {
            sun = l;
            break;
        }
    if (!rs.shadowsEnabled || rs.shadowStrength <= 0 || !sun || sun->Intensity() <= 0) return;
    const View view = MakeView(camera);
    const float split = std::min(rs.shadowSplit, rs.shadowDistance * 0.9f);
    const float farEnd = std::min(rs.shadowDistance, camera.Far());
    const Transform& t = camera.GetTransform();
    const ShadowView sv{t.Position(), t.Rotation(), camera.FieldOfView(),
                        static_cast<float>(_target.width) / static_cast<float>(_target.height)};
    const Vec3 lightDirection = sun->Direction();
    constexpr float kReachBehind = 80; // casters this far towards the sun still count
    _cascades[0] = FitShadowCascade(sv, camera.Near(), split, lightDirection, kShadowSize, kReachBehind);
    _cascades[1] = FitShadowCascade(sv, split, farEnd, lightDirection, kShadowSize, kReachBehind);

    // Pictures face the main camera, so their shadows match what it sees.
    _shadowSprites.Begin();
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
        _shadowSprites.AddQuad(SpritePass::Cutout, TextureFor(p->Picture(), p->_textureSlot, p->_textureCacheId), corners,
                               Vec2(0), Vec2(1), 0xFFFFFFFFu);
    }
    _shadowSprites.Upload();

    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glViewport(0, 0, 2 * kShadowSize, kShadowSize);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_TRUE);
    glClearDepthf(1);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    // Both sides of every face: thin and open casters shade too; the slope
    // offset and the receivers' normal offset keep lit faces free of acne.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    const int before = _stats.drawCalls;
    const Mat4 identity(1);
    for (int c = 0; c < 2; ++c) {
        glViewport(c * kShadowSize, 0, kShadowSize, kShadowSize);
        const Mat4& lightViewProj = _cascades[c].viewProj;
        const Frustum frustum = Frustum::FromViewProjection(lightViewProj);
        glUseProgram(_depthProgram.Id());
        glUniformMatrix4fv(_du.viewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
        glUniformMatrix4fv(_du.model, 1, GL_FALSE, glm::value_ptr(identity));
        for (const GpuBatch& b : _staticGpu) {
            if (b.material.color.a < 1 || !b.material.castsShadows || b.material.unlit || !((view.mask >> b.layer) & 1u)) continue;
            if (!frustum.BoxVisible(b.boundsMin, b.boundsMax)) continue;
            b.mesh.Draw();
            ++_stats.drawCalls;
        }
        View lightView = view;
        lightView.frustum = frustum;
        for (const MeshRenderer* r : reg.dynamicMeshes.Items()) {
            if (!InScene(*r) || !((view.mask >> r->Owner()->Layer()) & 1u)) continue;
            const Material& m = r->GetMaterial();
            if (m.color.a < 1 || !m.castsShadows || m.unlit || r->Mesh().vertices.empty()) continue;
            const Mat4& world = r->GetTransform().LocalToWorld();
            if (!Visible(*r, world, lightView, 0)) continue;
            const GpuMesh* mesh = GpuFor(*r);
            if (!mesh) continue;
            glUniformMatrix4fv(_du.model, 1, GL_FALSE, glm::value_ptr(world));
            mesh->Draw();
            ++_stats.drawCalls;
        }
        if (_shadowSprites.QuadCount() > 0) {
            glUseProgram(_depthCutoutProgram.Id());
            glUniformMatrix4fv(_dcu.viewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
            _stats.drawCalls += _shadowSprites.Draw(SpritePass::Cutout, _dcu.texture);
        }
    }
    _stats.shadowCasters = _stats.drawCalls - before;
    glDisable(GL_POLYGON_OFFSET_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_CULL_FACE);
    _shadowCamera = &camera;
}

} // namespace arena
