// The RenderSystem's camera-facing quads: pictures, label glyphs, particles.
#include <epoxy/gl.h>

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PictureRenderer.h"
#include "platform/render/RenderList.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextLabel3D.h"

namespace arena {

namespace {
// Fills a quad from its centre and half-extent vectors: bottom left, bottom right, top right, top
// left. GatherLabels writes its glyph corners in the same order.
void Corners(const Vec3& centre, const Vec3& right, const Vec3& up, Vec3 out[4]) {
    out[0] = centre - right - up;
    out[1] = centre + right - up;
    out[2] = centre + right + up;
    out[3] = centre - right + up;
}
} // namespace

// Gives unit axes for a quad, which the callers scale by its half size. The shadow pass uses it
// too, with the main camera's view, so a picture and its shadow have the same shape.
void RenderSystem::FacingAxes(Billboard facing, const Transform& t, const View& v, Vec3& right, Vec3& up) const {
    switch (facing) {
    case Billboard::Spherical:
        right = v.right;
        up = v.up;
        return;
    case Billboard::Upright: {
        up = kUp;
        // The camera's right vector laid flat on the ground: (0.6, 0.8, 0) becomes (0.6, 0, 0) and
        // then (1, 0, 0). A camera rolled on its side leaves nearly no length, and dividing by
        // that would give NaN, hence the fixed fallback.
        const Vec3 flat(v.right.x, 0, v.right.z);
        const float len = glm::length(flat);
        right = len > 1e-4f ? flat / len : kRight;
        return;
    }
    case Billboard::None: {
        const Quat q = t.Rotation();
        right = q * -kRight; // seen from the object's +Z side, unmirrored
        up = q * kUp;
        return;
    }
    }
}

// Refills the one sprite batch for this view. It runs anew for each camera, because billboards are
// built from that camera's axes, and it must come before the DrawSprites calls that share the
// batch.
void RenderSystem::GatherSprites(const View& v, const RenderRegistry& reg) {
    _sprites.Begin();

    for (const PictureRenderer* p : reg.pictures.Items()) {
        if (!InScene(*p) || !((v.mask >> p->Owner()->Layer()) & 1u)) continue;
        const Transform& t = p->GetTransform();
        const Vec3 scale = t.LossyScale();
        // A negative scale would turn the half size negative and mirror the quad, so its sign is
        // dropped: size (2, 1) at scale (-3, 1) gives (3, 0.5).
        const Vec2 half = p->Size() * Vec2(std::abs(scale.x), std::abs(scale.y)) * 0.5f;
        const Vec3 centre = t.Position();
        // The half diagonal encloses the quad whichever way it turns, so the test can come before
        // the axes are worked out.
        if (!v.frustum.SphereVisible(centre, glm::length(half))) continue;
        Vec3 right, up, corners[4];
        FacingAxes(p->Facing(), t, v, right, up);
        Corners(centre, right * half.x, up * half.y, corners);
        const TextureInfo& tex = PictureFor(p->Picture(), p->_textureSlot, p->_textureCacheId);
        _sprites.AddQuad(SpritePass::Cutout, tex.id, corners, tex.uvMin, tex.uvMax, PackColor(p->Tint()));
    }

    GatherLabels(v, reg);

    for (const ParticleSystem* ps : reg.particles.Items()) {
        // The living particles fill the front of the array, so the count bounds the loop below and
        // an idle system is left before its texture is looked up.
        if (ps->AliveCount() == 0 || !InScene(*ps) || !((v.mask >> ps->Owner()->Layer()) & 1u)) continue;
        const TextureInfo& tex = ps->Settings().texture.empty()
                                     ? _textures.Get(_textures.Dot())
                                     : PictureFor(ps->Settings().texture, ps->_textureSlot, ps->_textureCacheId);
        const SpritePass pass = ps->Settings().additive ? SpritePass::Additive : SpritePass::Blend;
        const ParticleSystem::Particle* particles = ps->Particles();
        Vec3 corners[4];
        for (int i = 0; i < ps->AliveCount(); ++i) {
            const ParticleSystem::Particle& pt = particles[i];
            const float h = ps->SizeOf(pt) * 0.5f;
            // Particles take the view's axes directly, without FacingAxes, so they are squares
            // parallel to the screen.
            Corners(ps->WorldPosition(pt), v.right * h, v.up * h, corners);
            _sprites.AddQuad(pass, tex.id, corners, tex.uvMin, tex.uvMax, PackColor(ps->ColorOf(pt)));
        }
    }

    _stats.sprites += _sprites.QuadCount();
    // One upload, after pictures, glyphs and particles are all in.
    _sprites.Upload();
}

// Adds the glyph quads of the labels. A layout is kept on its label and redone when the text or
// the font's version has changed.
void RenderSystem::GatherLabels(const View& v, const RenderRegistry& reg) {
    const std::vector<TextLabel3D*>& labels = reg.labels.Items();
    if (labels.empty()) return;
    // New characters grow the atlas first, so that every layout below uses it.
    for (const TextLabel3D* l : labels)
        if (l->_laidOutText != l->_textVersion) _labelFont.Want(l->_text);
    _labelFont.Update();

    for (const TextLabel3D* l : labels) {
        if (l->_text.empty() || !InScene(*l) || !((v.mask >> l->Owner()->Layer()) & 1u)) continue;
        const Transform& t = l->GetTransform();
        const Vec3 centre = t.Position() + l->_offset;
        // A maximum distance of 0 or less means no limit.
        if (l->_maxDistance > 0 && glm::distance(centre, v.position) > l->_maxDistance) continue;
        if (l->_laidOutText != l->_textVersion || l->_laidOutFont != _labelFont.Version()) {
            l->_width = _labelFont.Layout(l->_text, l->_glyphs);
            l->_laidOutText = l->_textVersion;
            l->_laidOutFont = _labelFont.Version();
        }
        const float h = l->_height;
        // Layout widths are in text heights, so this needs the layout above. The radius is
        // generous: width 4 at height 0.5 gives 2.5, while the text reaches about 1.03 from its
        // centre.
        if (!v.frustum.SphereVisible(centre, (l->_width + 1) * h)) continue;
        Vec3 right, up, corners[4];
        FacingAxes(l->_facing, t, v, right, up);
        // Centred on the point both ways.
        const Vec3 origin = centre - right * (l->_width * 0.5f * h) - up * (0.5f * h);
        const std::uint32_t color = PackColor(l->_color);
        const SpritePass pass = l->_depthTest ? SpritePass::Blend : SpritePass::Overlay;
        for (const TextLabel3D::Glyph& g : l->_glyphs) {
            // Glyph boxes are in text heights from the label's lower left corner, so h turns them
            // into world units.
            corners[0] = origin + right * (g.min.x * h) + up * (g.min.y * h);
            corners[1] = origin + right * (g.max.x * h) + up * (g.min.y * h);
            corners[2] = origin + right * (g.max.x * h) + up * (g.max.y * h);
            corners[3] = origin + right * (g.min.x * h) + up * (g.max.y * h);
            _sprites.AddQuad(pass, _labelFont.Texture(), corners, g.uvMin, g.uvMax, color);
        }
    }
}

// Draws one pass of the gathered quads. The camera's matrix and fog were left in the sprite
// program by SetCameraUniforms; the state changed here is put back at the end for the mesh passes.
void RenderSystem::DrawSprites(SpritePass pass) {
    if (_sprites.QuadCount() == 0) return;
    glUseProgram(_spriteProgram.Id());
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    switch (pass) {
    case SpritePass::Cutout:
        // Without blending and with depth writes, these quads come out right in whatever order
        // they are drawn.
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glUniform1f(_su.alphaCutoff, 0.5f);
        glUniform1f(_su.additive, 0);
        break;
    case SpritePass::Blend:
    case SpritePass::Overlay:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Depth is tested but not written, so a see-through quad does not hide what is drawn
        // behind it later.
        glDepthMask(GL_FALSE);
        glUniform1f(_su.alphaCutoff, 0.004f);
        glUniform1f(_su.additive, 0);
        if (pass == SpritePass::Overlay) glDisable(GL_DEPTH_TEST);
        break;
    case SpritePass::Additive:
        glEnable(GL_BLEND);
        // Adds the colour, weighted by alpha, to what is there. Sums do not depend on order, so
        // these quads need no sorting.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glDepthMask(GL_FALSE);
        glUniform1f(_su.alphaCutoff, 0.004f);
        glUniform1f(_su.additive, 1);
        break;
    }
    _stats.drawCalls += _sprites.Draw(pass, _su.texture);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

} // namespace arena
