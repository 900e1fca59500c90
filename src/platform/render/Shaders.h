#pragma once
// GLSL bodies of the renderer's programs. They compile as GLSL 3.30 core and
// as GLSL ES 3.00 (ShaderProgram adds the version line and, on ES, default
// precision): keep to the common subset (no implicit int-to-float
// conversions, no desktop-only built-ins).
namespace arena::Shaders {

// Lit meshes: one directional light (Lambert) with its cascaded shadow map,
// ambient darkened by the baked occlusion, linear fog; or unlit (glowing).
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The shadow map's casters: depth only; pictures cut out by their alpha.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kDepthCutoutVertex;
extern const char* const kDepthCutoutFragment;
// Flat colour, optionally pushed out from the mesh centre (outlines).
extern const char* const kFlatVertex;
extern const char* const kFlatFragment;
// Camera-facing quads (pictures, labels, particles): texture x vertex colour,
// alpha cut-out, fog.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
// A full-screen triangle in one colour (screen tint).
extern const char* const kScreenVertex;
extern const char* const kScreenFragment;

} // namespace arena::Shaders
