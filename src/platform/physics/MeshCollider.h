#pragma once
// A static triangle mesh (level geometry). Triangles are either in the
// object's local space (the mesh moves and scales with the object; a scale
// change rebuilds the tree) or already in world space (the object's Transform
// is then ignored).
//
// Limitations: always static, even on an object with a Rigidbody (Bullet's
// triangle mesh shape cannot be a moving body); no convex option. Building
// the tree costs about a millisecond per few thousand triangles, so set the
// triangles before enabling, not every frame.
#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

namespace arena {

class MeshCollider : public Collider {
public:
    // Three indices per triangle into `vertices` (metres).
    void SetTriangles(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices, bool worldSpace = false);
    const std::vector<Vec3>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    bool WorldSpace() const { return _worldSpace; }
    std::size_t TriangleCount() const { return _indices.size() / 3; }

    ColliderShape Shape() const override { return {ColliderShape::Kind::Mesh, Vec3(0), Vec3(1)}; }

private:
    std::vector<Vec3> _vertices;
    std::vector<std::uint32_t> _indices;
    bool _worldSpace = false;
};

} // namespace arena
