/*
 * Supplies the GLSL source of the renderer's vertex and fragment stages, which are paired through
 * the names of their in and out variables, so a varying has to change in both strings at once. The
 * depth pairs draw casters into the shadow atlas; the mesh fragment stage then samples it through
 * uShadowMap at coordinates its vertex stage worked out. SHADOWS has to be defined for both mesh
 * stages or for neither, because the shadow varyings exist only under it. Attribute locations
 * differ between the programs and have to agree with the vertex arrays bound for each draw.
 */
#include "platform/render/Shaders.h"

namespace arena::Shaders {

// The shadow coordinates are taken from clip space to 0..1 without dividing by w, which holds
// because FitShadowCascade builds an orthographic projection and w stays 1. Each cascade has its
// own offset along the normal, applied in world space before projecting, so that a surface does
// not shadow itself through the limited resolution of the map.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aOcclusion;
layout(location = 4) in vec4 aTint; // white but for merged meshes
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
#ifdef SHADOWS
uniform mat4 uShadowViewProj[2];
uniform vec2 uShadowOffset; // normal offset per cascade, metres
#endif
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out float vOcclusion;
flat out vec4 vTint; // one per mesh: never interpolated
#ifdef SHADOWS
out vec3 vShadow0;
out vec3 vShadow1;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    // World-mapped surfaces (WorldUv) come with their coordinates worked
    // out: the level's batches and the merged moving meshes.
    vUv = aUv;
    vOcclusion = aOcclusion;
    vTint = aTint;
#ifdef SHADOWS
    vec3 unit = normalize(vNormal);
    vShadow0 = (uShadowViewProj[0] * vec4(world.xyz + unit * uShadowOffset.x, 1.0)).xyz * 0.5 + 0.5;
    vShadow1 = (uShadowViewProj[1] * vec4(world.xyz + unit * uShadowOffset.y, 1.0)).xyz * 0.5 + 0.5;
#endif
    gl_Position = uViewProj * world;
}
)";

// Fog runs from distance uFog.x at a rate of uFog.y per metre: with (50, 0.02) it is half at 75 m
// and full at 100 m, on unlit surfaces too. Occlusion scales ambient fully but sunlight only down
// to 0.4. Points past the far cascade or outside the map count as lit. The clamp to half a texel
// inside each half of the atlas keeps the filtered tap from mixing in the other cascade. With
// uShadow.z at 60 the shadows start to fade at 48 m and are gone at 60 m.
const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in float vOcclusion;
flat in vec4 vTint;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform float uUnlit;
out vec4 fragColor;
#ifdef SHADOWS
// Built twice: with the sun's shadows and without. The software renderer runs
// every branch of a shader for every pixel, so a face that needs no shadow
// (turned from the sun, or in a view without them) draws with the program
// that has none rather than skipping the lookup.
in vec3 vShadow0;
in vec3 vShadow1;
uniform highp sampler2DShadow uShadowMap;
uniform vec3 uCameraForward;
// x: shadow strength, y: the near cascade's far depth, z: the far
// cascade's, w: half a texel of the shadow atlas along x.
uniform vec4 uShadow;
float Sunlit() {
    // Depth along the view, worked out here rather than passed on: every
    // value handed from vertex to pixel costs the setup of each triangle.
    float depth = dot(vWorld - uCameraPosition, uCameraForward);
    if (depth > uShadow.z) return 1.0;
    bool near = depth < uShadow.y;
    vec3 p = near ? vShadow0 : vShadow1;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Two cascades side by side in one atlas; one filtered tap (a 2x2
    // comparison, the software renderer's dearest part of the frame), kept
    // inside the cascade's half.
    float lo = near ? 0.0 : 0.5;
    float dx = uShadow.w;
    float lit = texture(uShadowMap, vec3(clamp(lo + p.x * 0.5, lo + dx, lo + 0.5 - dx), p.y, p.z));
    // Fade out towards the end of the far cascade.
    lit = mix(lit, 1.0, smoothstep(uShadow.z * 0.8, uShadow.z, depth));
    return mix(1.0, lit, uShadow.x);
}
#else
float Sunlit() {
    return 1.0;
}
#endif
void main() {
    vec4 base = uColor * vTint * texture(uTexture, vUv);
    vec3 lit;
    if (uUnlit > 0.5) {
        lit = base.rgb;
    } else {
        float diffuse = max(dot(normalize(vNormal), uToLight), 0.0);
        float sun = Sunlit();
        lit = base.rgb * (uAmbient * vOcclusion + uLightColor * (diffuse * sun * (0.4 + 0.6 * vOcclusion)));
    }
    float fog = clamp((distance(vWorld, uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor, fog), base.a);
}
)";

const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProj;
uniform mat4 uModel;
void main() {
    gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
}
)";

// The colour is a constant because only the depth matters here, and the rasteriser writes that
// without help from the shader.
const char* const kDepthFragment = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

// There is no model matrix, so positions have to arrive in world space. The texture coordinates
// sit at location 1, not at 2 as in the mesh program.
const char* const kDepthCutoutVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
uniform mat4 uViewProj;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// A discarded pixel writes no depth either, so light passes through the transparent parts of a
// picture.
const char* const kDepthCutoutFragment = R"(
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    if (texture(uTexture, vUv).a < 0.5) discard;
    fragColor = vec4(1.0);
}
)";

const char* const kFlatVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform vec3 uCentre;   // the mesh's bounds centre
uniform vec3 uInvHalf;  // 1 / its half extents (0 on a flat axis)
uniform float uExtrude; // metres the mesh grows by on every side
uniform vec2 uPixels;   // rim thickness in NDC units along x and y; 0: none
vec3 SafeNormalize(vec3 v) {
    float len = length(v);
    return len > 0.00001 ? v / len : vec3(0.0);
}
void main() {
    // Outward direction, one unit per axis of the object: a box grows by the
    // same distance on every face, a sphere along its radius.
    vec3 local = (aPosition - uCentre) * uInvHalf;
    vec3 away = SafeNormalize(uModel[0].xyz) * local.x + SafeNormalize(uModel[1].xyz) * local.y +
                SafeNormalize(uModel[2].xyz) * local.z;
    vec4 world = uModel * vec4(aPosition, 1.0);
    world.xyz += away * uExtrude;
    vec4 clip = uViewProj * world;
    if (uPixels.x > 0.0 && clip.w > 0.0001) {
        // The same direction on screen, pushed a fixed number of pixels: a
        // rim of one thickness however far the mesh is.
        vec4 d = uViewProj * vec4(away, 0.0);
        vec2 screen = (d.xy * clip.w - clip.xy * d.w) / uPixels;
        float len = length(screen);
        if (len > 0.0000001) clip.xy += screen / len * uPixels * clip.w;
    }
    gl_Position = clip;
}
)";

const char* const kFlatFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = uColor;
}
)";

const char* const kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The cutoff tests the product of both alphas: texture 0.6 times vertex 0.5 gives 0.3, which a
// cutoff of 0.5 discards. With uAdditive at 1 fog fades the colour to black instead of to the fog
// colour, because adding the fog colour to the frame would brighten it.
const char* const kSpriteFragment = R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uAlphaCutoff;
uniform float uAdditive;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    if (c.a < uAlphaCutoff) discard;
    float fog = clamp((distance(vWorld, uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);
    vec3 rgb = mix(mix(c.rgb, uFogColor, fog), c.rgb * (1.0 - fog), uAdditive);
    fragColor = vec4(rgb, c.a);
}
)";

// Needs a draw of three vertices and no attributes: IDs 0, 1 and 2 give (-1,-1), (3,-1) and
// (-1,3), a triangle whose clipped part is exactly the screen.
const char* const kScreenVertex = R"(
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kScreenFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = uColor;
}
)";

} // namespace arena::Shaders
