#pragma once
// What the last RenderSystem::Render drew.
namespace arena {

struct RenderStats {
    int drawCalls = 0;       // every glDraw* call of the cameras' passes
    int triangles = 0;       // of the mesh passes (sprites excluded)
    int cameras = 0;
    int staticBatches = 0;   // merged static meshes drawn
    int staticRenderers = 0; // static renderers merged into the scene's batches
    int meshesDrawn = 0;     // dynamic mesh renderers drawn
    int meshesCulled = 0;    // dynamic mesh renderers and static batches left out by the frustum
    int sprites = 0;         // quads: picture, glyph and particle
    int outlines = 0;
    int tints = 0;
    int shadowCasters = 0;   // glDraw* calls of the shadow map (not in drawCalls)
    int shadowVertices = 0;  // of the moving casters, merged this frame
    float staticBuildMs = 0; // the last rebuild of the static batches (occlusion baking included)
};

} // namespace arena
