#pragma once
// Ambient occlusion baked into the vertices of the level's boxes: a box's
// faces are cut into cells about `cellMetres` wide, and every corner is given
// the share of light its surroundings let through, by testing a fixed ring of
// points above it against the other boxes (corners, the foot of walls and
// the floor under a low ceiling come out darker).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/MeshData.h"

namespace arena {

// The unit box (-0.5..0.5) placed by a world matrix (rotation and scale).
struct OccluderBox {
    Vec3 centre{0};
    Vec3 axes[3]{Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)}; // unit
    Vec3 half{0.5f};
    static OccluderBox FromWorld(const Mat4& world);
    bool Contains(const Vec3& p) const; // strictly inside: a point on a face is out
};

class OcclusionBaker {
public:
    explicit OcclusionBaker(std::vector<OccluderBox> boxes);
    // 1 in the open, down to 0.3 deep in a corner.
    float At(const Vec3& position, const Vec3& normal) const;
    // Appends the six faces of the unit box under `world`, tessellated (evenly
    // shaded stretches merged, without cracks), less
    // the cells other boxes cover wholly, with
    // world-space positions and normals, occlusion and (when uvTiling > 0)
    // WorldUv coordinates times uvTiling.
    void AppendBox(const Mat4& world, float cellMetres, float uvTiling, std::vector<MeshVertex>& vertices,
                   std::vector<std::uint32_t>& indices) const;

private:
    bool Solid(const Vec3& p) const;
    static std::int64_t Key(int x, int z) { return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z); }
    std::vector<OccluderBox> _boxes;
    std::unordered_map<std::int64_t, std::vector<int>> _cells; // XZ grid of box indices
};

} // namespace arena
