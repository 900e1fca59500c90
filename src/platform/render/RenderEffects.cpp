// The RenderSystem's outlines and screen tints.
#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/RenderList.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenTint.h"

namespace arena {

// Draws each outline in two passes over the same renderers: the first writes only the stencil,
// marking the grown meshes, the second draws the larger shell where that mark is absent. Finishing
// the marks of all renderers before the rim is drawn keeps lines from appearing between the parts
// of one object.
void RenderSystem::DrawOutlines(const View& v, const RenderRegistry& reg) {
    bool begun = false;
    // A rim of one pixel width at 720 lines, in NDC units of this target.
    const float pixelScale = static_cast<float>(_target.height) / 720.0f;
    // NDC spans 2 units across the target. At 1080 lines pixelScale is 1.5, so a PixelWidth of 2
    // becomes 3 pixels, or 6/1080 in NDC height.
    const Vec2 ndcPerPixel(2.0f / static_cast<float>(_target.width), 2.0f / static_cast<float>(_target.height));
    for (const Outline* o : reg.outlines.Items()) {
        if (!InScene(*o)) continue;
        if (!begun) {
            glUseProgram(_flatProgram.Id());
            glEnable(GL_STENCIL_TEST);
            glStencilMask(0xFF);
            glDepthMask(GL_FALSE);
            begun = true;
        }
        // Each outline gets its own stencil value, so neighbours' rims overlap
        // each other but never their own mesh.
        if (++_stencilRef > 255) {
            // An 8-bit stencil holds 255 marks besides the cleared 0. When they run out the buffer
            // is cleared and counting restarts at 1, so an old mark cannot be taken for a new one.
            glClear(GL_STENCIL_BUFFER_BIT);
            _stencilRef = 1;
        }
        const float pixels = o->PixelWidth() * pixelScale;
        const float reach = o->Grow() + o->Width();
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 0) { // mark the (grown) meshes' own pixels
                glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                // Without the depth test hidden parts are marked too; otherwise a rim showing
                // through walls would fill the hidden area instead of edging it.
                glDisable(GL_DEPTH_TEST);
                glEnable(GL_CULL_FACE);
                glStencilFunc(GL_ALWAYS, _stencilRef, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
                glUniform1f(_fu.extrude, o->Grow());
                glUniform2f(_fu.pixels, 0, 0);
            } else { // the pushed-out shell, off those pixels
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                if (o->Mode() == OutlineMode::Visible) glEnable(GL_DEPTH_TEST);
                else glDisable(GL_DEPTH_TEST);
                // Faces pushed sideways on screen may turn over: draw both sides.
                glDisable(GL_CULL_FACE);
                glStencilFunc(GL_NOTEQUAL, _stencilRef, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                glUniform1f(_fu.extrude, reach);
                glUniform2f(_fu.pixels, ndcPerPixel.x * pixels, ndcPerPixel.y * pixels);
                const Color& c = o->OutlineColor();
                glUniform4f(_fu.color, c.r, c.g, c.b, c.a);
            }
            for (const Ref<MeshRenderer>& ref : o->Renderers()) {
                const MeshRenderer* r = ref.Get();
                if (!r || !r->IsActiveAndEnabled() || !((v.mask >> r->Owner()->Layer()) & 1u)) continue;
                const Mat4& world = r->GetTransform().LocalToWorld();
                const MeshData& data = r->Mesh();
                // Pushing a corner by reach along three axes moves it up to 1.73 times reach,
                // which the factor 1.8 covers.
                if (data.vertices.empty() || !Visible(*r, world, v, reach * 1.8f)) continue;
                const GpuMesh* mesh = GpuFor(*r);
                if (!mesh) continue;
                const Vec3 centre = (data.boundsMin + data.boundsMax) * 0.5f;
                const Vec3 half = (data.boundsMax - data.boundsMin) * 0.5f;
                // A flat axis, such as a quad's thickness, gets 0 instead of a division by zero.
                const Vec3 invHalf(half.x > 1e-6f ? 1 / half.x : 0, half.y > 1e-6f ? 1 / half.y : 0, half.z > 1e-6f ? 1 / half.z : 0);
                glUniformMatrix4fv(_fu.model, 1, GL_FALSE, glm::value_ptr(world));
                glUniform3fv(_fu.centre, 1, glm::value_ptr(centre));
                glUniform3fv(_fu.invHalf, 1, glm::value_ptr(invHalf));
                mesh->Draw();
                ++_stats.drawCalls;
            }
        }
        ++_stats.outlines;
    }
    if (!begun) return;
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

// Lays one multiplying draw per active tint over the frame; tints stack, so two that each halve
// red leave a quarter of it.
void RenderSystem::DrawTints(const RenderRegistry& reg) {
    bool begun = false;
    for (const ScreenTint* t : reg.tints.Items()) {
        if (!InScene(*t) || t->IsNeutral()) continue;
        if (!begun) {
            glUseProgram(_screenProgram.Id());
            glBindVertexArray(_emptyVao);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glDisable(GL_STENCIL_TEST);
            glEnable(GL_BLEND);
            glBlendFunc(GL_DST_COLOR, GL_ZERO); // frame x colour
            begun = true;
        }
        const Color& f = t->Filter();
        const float a = f.a < 0 ? 0 : (f.a > 1 ? 1 : f.a);
        // Alpha fades the filter towards white, which leaves the frame as it is: a red of 0.5 at
        // alpha 0.5 multiplies by 0.75.
        glUniform4f(_screenColor, 1 + (f.r - 1) * a, 1 + (f.g - 1) * a, 1 + (f.b - 1) * a, 1);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++_stats.drawCalls;
        ++_stats.tints;
    }
    if (!begun) return;
    // Blending is switched off but the multiply blend function stays set, so later blending has to
    // choose its own.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

} // namespace arena
