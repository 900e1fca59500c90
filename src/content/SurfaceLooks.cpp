#include "content/SurfaceLooks.h"

#include <string>

namespace Content {

namespace {
struct Look {
    float metresPerRepeat;
    float opacity;
    bool castsShadows;
};

Look LookOf(Maps::SurfaceKind kind) {
    using K = Maps::SurfaceKind;
    switch (kind) {
    case K::Brick: return {2.0f, 1, true};         // eight courses of bricks
    case K::Wood: return {1.5f, 1, true};
    case K::Water: return {4.0f, 0.82f, false};    // the basin's floor shows through
    case K::Wallpaper: return {1.0f, 1, true};
    case K::Carpet: return {2.0f, 1, true};
    // The panels hang under the ceiling: it never stands between them and the rooms.
    case K::CeilingTiles: return {1.2f, 1, false}; // two tiles of 0.6 m
    case K::Hedge: return {1.5f, 1, true};
    case K::Metal: return {2.0f, 1, true};
    default: return {3.0f, 1, true};               // concrete, asphalt, sandstone, grass
    }
}
} // namespace

void ApplySurfaceLook(Maps::SurfaceKind kind, arena::Material& material) {
    if (kind == Maps::SurfaceKind::None) return;
    const Look look = LookOf(kind);
    material.texture = "Textures/Surfaces/" + std::string(Maps::SurfaceKindName(kind));
    material.uvTiling = 1.0f / look.metresPerRepeat;
    material.color.a = look.opacity;
    material.castsShadows = look.castsShadows;
}

} // namespace Content
