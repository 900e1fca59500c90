#include "platform/render/Shaders.h"

namespace arena::Shaders {

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform float uUvTiling;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    if (uUvTiling > 0.0) {
        vec3 n = abs(vNormal);
        vec2 p = (n.x > n.y && n.x > n.z) ? world.zy : ((n.y > n.z) ? world.xz : world.xy);
        vUv = p * uUvTiling;
    } else {
        vUv = aUv;
    }
    gl_Position = uViewProj * world;
}
)";

const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
    vec4 base = uColor * texture(uTexture, vUv);
    float diffuse = max(dot(normalize(vNormal), uToLight), 0.0);
    vec3 lit = base.rgb * (uAmbient + uLightColor * diffuse);
    float fog = clamp((distance(vWorld, uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor, fog), base.a);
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
