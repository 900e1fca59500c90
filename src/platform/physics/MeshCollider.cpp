/*
 * Stores a mesh's triangles, cutting off a trailing partial triangle (8 indices become 6), then
 * reports the shape change.
 */
#include "platform/physics/MeshCollider.h"

namespace arena {

void MeshCollider::SetTriangles(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices, bool worldSpace) {
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    _indices.resize(_indices.size() / 3 * 3);
    _worldSpace = worldSpace;
    ShapeChanged();
}

} // namespace arena
