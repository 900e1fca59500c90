#pragma once
// Triangle meshes: the built-in primitives and custom ones.
//
// Primitive sizes (before the object's scale):
//   Box       1 x 1 x 1, centred on the origin
//   Wedge     1 x 1 x 1 ramp: the slope rises along +Z from the bottom front
//             edge (z = -0.5) to the top back edge (z = +0.5)
//   Cylinder  radius 0.5, height 2 (y from -1 to 1)
//   Sphere    radius 0.5
//   Capsule   radius 0.5, height 2 (hemisphere centres at y = +-0.5)
// Triangles wind counter-clockwise around their outward normal (right-handed
// cross product in world coordinates).
#include <cstdint>
#include <vector>

#include "platform/base/Math.h"

namespace arena {

enum class MeshKind : std::uint8_t { Box, Wedge, Cylinder, Sphere, Capsule, Custom };
// Another name for the wedge, as level authors call it.
inline constexpr MeshKind kRamp = MeshKind::Wedge;

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    // Light that reaches the vertex from around it, 0 (buried) to 1 (open):
    // baked by the StaticBatcher for materials that ask for it.
    float occlusion = 1;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    Vec3 boundsMin{0};
    Vec3 boundsMax{0};

    // Recomputes boundsMin/boundsMax from the vertices.
    void ComputeBounds();
    // Distance from the origin to the farthest vertex.
    float Radius() const;
    std::size_t TriangleCount() const { return indices.size() / 3; }

    // Appends a triangle, flipping it if needed so that it winds
    // counter-clockwise around `outward`.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vec3& outward);
};

// The shared, immutable mesh of a primitive kind (not Custom).
const MeshData& PrimitiveMesh(MeshKind kind);
// The same shape with far fewer rings and segments (the round ones): what a
// shadow needs, a tenth of the vertices. Box and wedge are the full ones.
const MeshData& CoarsePrimitiveMesh(MeshKind kind);
// Between the two (half the rings and segments of the full one): a round
// primitive that covers little of the screen looks the same with it.
const MeshData& SmallPrimitiveMesh(MeshKind kind);

} // namespace arena
