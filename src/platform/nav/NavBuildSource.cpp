/*
 * Gathers level geometry and area outlines for a mesh build. Every shape helper appends its own
 * corners, sharing none with earlier shapes, and indexes them from the vertex count it found.
 * Boxes break down into quads and quads into triangles, so the corner order given at the top
 * decides which way each face points.
 */
#include "platform/nav/NavBuildSource.h"

#include <array>

namespace arena {

void NavMeshBuildSource::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

// Neither span may view this object's own vectors, since growing them can move the storage.
void NavMeshBuildSource::AddTriangles(std::span<const Vec3> verts, std::span<const int> idx) {
    // Taken before the append: with 10 vertices stored, incoming index 2 becomes 12.
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), verts.begin(), verts.end());
    for (int i : idx) indices.push_back(base + i);
}

void NavMeshBuildSource::AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Keep min at or below max: a single negative half size would mirror the box and turn its faces
// inward.
void NavMeshBuildSource::AddBox(const Vec3& min, const Vec3& max) {
    const Vec3 c = (min + max) * 0.5f;
    AddBox(c, (max - min) * 0.5f, Identity());
}

void NavMeshBuildSource::AddBox(const Vec3& center, const Vec3& h, const Quat& rotation) {
    // Corner i has x from bit 0, y from bit 1, z from bit 2.
    std::array<Vec3, 8> p;
    // For example, i = 5 (binary 101) gives (h.x, -h.y, h.z).
    for (int i = 0; i < 8; ++i) {
        const Vec3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        p[i] = center + rotation * local;
    }
    // Each face listed so that (b - a) x (c - a) points out of the box.
    AddQuad(p[2], p[6], p[7], p[3]); // top (+y)
    // Here b - a runs along +x and c - a along +x+z, so their cross product points to -y.
    AddQuad(p[0], p[1], p[5], p[4]); // bottom (-y)
    AddQuad(p[1], p[3], p[7], p[5]); // +x
    AddQuad(p[0], p[4], p[6], p[2]); // -x
    AddQuad(p[4], p[5], p[7], p[6]); // +z
    AddQuad(p[0], p[2], p[3], p[1]); // -z
}

void NavMeshBuildSource::AddAreaBox(const Vec3& min, const Vec3& max, int area) {
    NavAreaVolume v;
    v.points = {{min.x, 0, min.z}, {max.x, 0, min.z}, {max.x, 0, max.z}, {min.x, 0, max.z}};
    v.minY = min.y;
    v.maxY = max.y;
    v.area = area;
    areas.push_back(std::move(v));
}

void NavMeshBuildSource::AddAreaBox(const Vec3& center, const Vec3& h, float yawDegrees, int area) {
    const Quat q = AngleAxis(yawDegrees, kUp);
    NavAreaVolume v;
    for (const Vec2 s : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)})
        v.points.push_back(center + q * Vec3(s.x * h.x, 0, s.y * h.z));
    // Turning about +Y leaves heights alone, so the vertical range needs no rotation.
    v.minY = center.y - h.y;
    v.maxY = center.y + h.y;
    v.area = area;
    areas.push_back(std::move(v));
}

void NavMeshBuildSource::Clear() {
    vertices.clear();
    indices.clear();
    areas.clear();
    // Agent types go too, so a reused source needs them added again.
    agentTypes.clear();
}

} // namespace arena
