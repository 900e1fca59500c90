/*
 * Converts the layout enums to names and back, finds the world bounds of turned boxes, looks
 * materials up by name and gives props their solid sizes. Each name table is indexed by the enum's
 * numeric value: a value reads its name directly, while a name is found by a linear,
 * case-sensitive scan whose index is cast back to the enum. A table must therefore keep the order
 * of its enum.
 */
#include "content/maps/MapLayout.h"

#include <algorithm>
#include <array>

namespace Content::Maps {

namespace {
constexpr std::array<std::string_view, 3> kSurfaceNames{"Concrete", "Metal", "Dirt"};
constexpr std::array<std::string_view, 3> kPropNames{"Target", "ExplosiveBarrel", "GasTank"};
// The empty first entry holds the place of None, so that Concrete sits at index 1 like its enum
// value.
constexpr std::array<std::string_view, kSurfaceKindCount> kSurfaceKindNames{
    "", "Concrete", "Asphalt", "Sandstone", "Brick", "Grass", "Hedge", "Wood", "Metal", "Water", "Wallpaper", "Carpet", "CeilingTiles"};
} // namespace

std::string_view SurfaceTagName(SurfaceTag tag) { return kSurfaceNames[static_cast<std::size_t>(tag)]; }
std::string_view PropTypeName(PropType type) { return kPropNames[static_cast<std::size_t>(type)]; }
std::string_view SurfaceKindName(SurfaceKind kind) { return kSurfaceKindNames[static_cast<std::size_t>(kind)]; }

bool SurfaceKindFromName(std::string_view name, SurfaceKind& out) {
    // Starts at 1, or an empty name would match the entry of None and be accepted.
    for (std::size_t i = 1; i < kSurfaceKindNames.size(); ++i)
        if (kSurfaceKindNames[i] == name) {
            out = static_cast<SurfaceKind>(i);
            return true;
        }
    return false;
}

bool SurfaceTagFromName(std::string_view name, SurfaceTag& out) {
    for (std::size_t i = 0; i < kSurfaceNames.size(); ++i)
        if (kSurfaceNames[i] == name) {
            out = static_cast<SurfaceTag>(i);
            return true;
        }
    return false;
}

bool PropTypeFromName(std::string_view name, PropType& out) {
    for (std::size_t i = 0; i < kPropNames.size(); ++i)
        if (kPropNames[i] == name) {
            out = static_cast<PropType>(i);
            return true;
        }
    return false;
}

void MapBox::Bounds(Vec3& min, Vec3& max) const {
    // The bounds start inside out, so the first corner replaces both.
    min = Vec3(1e30f);
    max = Vec3(-1e30f);
    // Bits 0, 1 and 2 of i choose the sign along x, y and z: i = 5 is the corner (+x, -y, +z).
    for (int i = 0; i < 8; ++i) {
        const Vec3 local((i & 1) ? halfExtents.x : -halfExtents.x, (i & 2) ? halfExtents.y : -halfExtents.y,
                         (i & 4) ? halfExtents.z : -halfExtents.z);
        const Vec3 p = center + rotation * local;
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
}

float MapBox::Top() const {
    Vec3 min, max;
    Bounds(min, max);
    return max.y;
}

int MapLayout::MaterialIndex(std::string_view materialName) const {
    for (std::size_t i = 0; i < materials.size(); ++i)
        if (materials[i].name == materialName) return static_cast<int>(i);
    return -1;
}

Vec3 PropSize(PropType type) {
    switch (type) {
    case PropType::Target: return {0.9f, 1.5f, 0.1f};
    case PropType::ExplosiveBarrel: return {0.6f, 0.9f, 0.6f};
    case PropType::GasTank: return {0.45f, 1.2f, 0.45f};
    }
    // Reached only by a value outside the enum, as each named type returns above.
    return Vec3(1);
}

} // namespace Content::Maps
