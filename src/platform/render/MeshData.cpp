/*
 * Builds the primitive shapes in code and offers the basic operations on a triangle mesh. Each
 * Make function appends vertices through the flat face, revolved surface or cap helpers, and they
 * all pass their triangles to AddTriangle, which settles the winding, so no helper has to get
 * corner order right. Finish then fills in the bounds. The three lookup functions at the end keep
 * the finished meshes as statics and hand out references that stay valid until exit.
 */
#include "platform/render/MeshData.h"

#include <cmath>
#include <stdexcept>

namespace arena {

void MeshData::ComputeBounds() {
    // An empty mesh gets a zero-size box at the origin, as there is no first vertex to start from.
    if (vertices.empty()) {
        boundsMin = boundsMax = Vec3(0);
        return;
    }
    boundsMin = boundsMax = vertices[0].position;
    for (const MeshVertex& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

// Measured from the origin, not from the centre of the bounds, so an off-centre mesh gets a larger
// radius. Comparing squares leaves a single square root at the end.
float MeshData::Radius() const {
    float r2 = 0;
    for (const MeshVertex& v : vertices) r2 = std::max(r2, glm::dot(v.position, v.position));
    return std::sqrt(r2);
}

// The three vertices must already be in the mesh, since their positions decide the winding. A
// zero-area triangle has no direction and is added as given.
void MeshData::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vec3& outward) {
    const Vec3 n = glm::cross(vertices[b].position - vertices[a].position, vertices[c].position - vertices[a].position);
    if (glm::dot(n, outward) < 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

namespace {

constexpr float kPi = 3.14159265358979f;

// A flat polygon (3 or 4 corners, in order around the face) with planar UVs.
void AddFlatFace(MeshData& m, std::initializer_list<Vec3> corners, const Vec3& normal) {
    // Callers may pass any non-zero length, as the wedge does with (0, 1, -1) for its slope.
    const Vec3 n = glm::normalize(normal);
    // UV axes: "up" of the face is +Y for walls, +Z for floors and ceilings.
    const Vec3 v = std::abs(n.y) > 0.7f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    // v need not be perpendicular to n, so the cross product can be shorter than 1. On the wedge's
    // slope n.y is about 0.707, just over the limit: v is +Z and the raw product is only 0.707
    // long.
    const Vec3 u = glm::normalize(glm::cross(v, n));
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    // Corners at -0.5 and 0.5 map to 0 and 1. Each face has its own vertices, so edges between
    // faces stay sharp.
    for (const Vec3& p : corners) m.vertices.push_back({p, n, Vec2(glm::dot(p, u) + 0.5f, glm::dot(p, v) + 0.5f)});
    const auto count = static_cast<std::uint32_t>(corners.size());
    // A fan from the first corner: four corners give (0, 1, 2) and (0, 2, 3), three give a single
    // triangle. It needs a convex outline.
    for (std::uint32_t i = 1; i + 1 < count; ++i) m.AddTriangle(base, base + i, base + i + 1, n);
}

MeshData MakeBox() {
    MeshData m;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        const Vec3 v = std::abs(n.y) > 0.5f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
        const Vec3 u = glm::cross(v, n);
        const Vec3 c = n * 0.5f;
        AddFlatFace(m, {c - u * 0.5f - v * 0.5f, c + u * 0.5f - v * 0.5f, c + u * 0.5f + v * 0.5f, c - u * 0.5f + v * 0.5f}, n);
    }
    return m;
}

MeshData MakeWedge() {
    MeshData m;
    const float h = 0.5f;
    // bottom, back, slope, two sides
    AddFlatFace(m, {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}, {0, -1, 0});
    AddFlatFace(m, {{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}, {0, 0, 1});
    AddFlatFace(m, {{-h, -h, -h}, {h, -h, -h}, {h, h, h}, {-h, h, h}}, {0, 1, -1});
    AddFlatFace(m, {{h, -h, -h}, {h, -h, h}, {h, h, h}}, {1, 0, 0});
    AddFlatFace(m, {{-h, -h, -h}, {-h, -h, h}, {-h, h, h}}, {-1, 0, 0});
    return m;
}

// A surface of revolution around Y from a profile of (radius, height, normal
// angle) rings; `segments` around.
struct Ring {
    float radius, y, ny, nr; // position and the normal's (y, radial) parts
    float v;                 // texture v
};

// Each ring has segments + 1 vertices: the last repeats the first position with u = 1 instead of
// 0, so the texture doesn't run backwards across the seam. With 24 segments a ring takes 25.
void AddRevolved(MeshData& m, const std::vector<Ring>& rings, int segments) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const Ring& r : rings)
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float cx = std::sin(a), cz = std::cos(a);
            m.vertices.push_back({Vec3(cx * r.radius, r.y, cz * r.radius), glm::normalize(Vec3(cx * r.nr, r.ny, cz * r.nr)),
                                  Vec2(static_cast<float>(s) / static_cast<float>(segments), r.v)});
        }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t i = 0; i + 1 < rings.size(); ++i)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // a and b are neighbours on ring i, c and d the ones above them on the next ring.
            const std::uint32_t a = base + i * stride + s, b = a + 1, c = a + stride, d = c + 1;
            const Vec3 out = m.vertices[a].normal + m.vertices[d].normal;
            // Skip the degenerate halves of the quads at the poles.
            if (rings[i].radius > 1e-6f) m.AddTriangle(a, b, d, out);
            if (rings[i + 1].radius > 1e-6f) m.AddTriangle(a, d, c, out);
        }
}

// The cap has its own rim vertices because its normal points along Y while the side's points
// outward. The sign of y picks the direction, so the cap must not lie at y = 0.
void AddCap(MeshData& m, float y, float radius, int segments) {
    const Vec3 n(0, y > 0 ? 1.0f : -1.0f, 0);
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({Vec3(0, y, 0), n, Vec2(0.5f, 0.5f)});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        // The UVs ignore the radius: the cap always shows the circle inscribed in the texture.
        m.vertices.push_back({Vec3(std::sin(a) * radius, y, std::cos(a) * radius), n, Vec2(0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f)});
    }
    for (int s = 0; s < segments; ++s)
        m.AddTriangle(centre, centre + 1 + static_cast<std::uint32_t>(s), centre + 2 + static_cast<std::uint32_t>(s), n);
}

MeshData MakeCylinder(int seg = 24) {
    MeshData m;
    AddRevolved(m, {{0.5f, -1, 0, 1, 0}, {0.5f, 1, 0, 1, 1}}, seg);
    AddCap(m, 1, 0.5f, seg);
    AddCap(m, -1, 0.5f, seg);
    return m;
}

// Hemisphere rings from the bottom pole up to the top pole; `split` adds a
// straight section of height 2 * split between the two halves.
std::vector<Ring> SphereRings(int rings, float radius, float split) {
    std::vector<Ring> out;
    const float total = 2 * radius + 2 * split;
    auto add = [&](float theta, float dy) { // theta from -pi/2 (bottom) to pi/2
        const float y = std::sin(theta) * radius + dy;
        // v follows height, not arc length: on a capsule (radius and split 0.5) y = -0.5 gives
        // (-0.5 + 1) / 2 = 0.25. At the poles the cosine is only nearly zero in floats, hence the
        // 1e-6 test in AddRevolved.
        out.push_back({std::cos(theta) * radius, y, std::sin(theta), std::cos(theta), (y + radius + split) / total});
    };
    const int half = rings / 2;
    for (int i = 0; i <= half; ++i) add(-kPi / 2 + kPi / 2 * static_cast<float>(i) / static_cast<float>(half), -split);
    for (int i = 0; i <= half; ++i) add(kPi / 2 * static_cast<float>(i) / static_cast<float>(half), split);
    return out;
}

MeshData MakeSphere(int rings = 16, int segments = 24) {
    MeshData m;
    AddRevolved(m, SphereRings(rings, 0.5f, 0), segments);
    return m;
}

MeshData MakeCapsule(int rings = 16, int segments = 24) {
    MeshData m;
    AddRevolved(m, SphereRings(rings, 0.5f, 0.5f), segments);
    return m;
}

MeshData Finish(MeshData m) {
    m.ComputeBounds();
    return m;
}

} // namespace

// The first call builds all five, whatever kind is asked for; C++ makes this initialisation happen
// once even with several threads.
const MeshData& PrimitiveMesh(MeshKind kind) {
    static const MeshData box = Finish(MakeBox());
    static const MeshData wedge = Finish(MakeWedge());
    static const MeshData cylinder = Finish(MakeCylinder());
    static const MeshData sphere = Finish(MakeSphere());
    static const MeshData capsule = Finish(MakeCapsule());
    switch (kind) {
    case MeshKind::Box: return box;
    case MeshKind::Wedge: return wedge;
    case MeshKind::Cylinder: return cylinder;
    case MeshKind::Sphere: return sphere;
    case MeshKind::Capsule: return capsule;
    case MeshKind::Custom: break;
    }
    throw std::invalid_argument("PrimitiveMesh: a custom mesh has no shared primitive");
}

const MeshData& CoarsePrimitiveMesh(MeshKind kind) {
    static const MeshData cylinder = Finish(MakeCylinder(8));
    static const MeshData sphere = Finish(MakeSphere(6, 8));
    static const MeshData capsule = Finish(MakeCapsule(6, 8));
    switch (kind) {
    case MeshKind::Cylinder: return cylinder;
    case MeshKind::Sphere: return sphere;
    case MeshKind::Capsule: return capsule;
    // Custom also lands here and throws in PrimitiveMesh.
    default: return PrimitiveMesh(kind);
    }
}

// For the sphere this means 10 rings of 13 vertices, 130 in all, against 450 for the full one and
// 72 for the coarse one.
const MeshData& SmallPrimitiveMesh(MeshKind kind) {
    static const MeshData cylinder = Finish(MakeCylinder(12));
    static const MeshData sphere = Finish(MakeSphere(8, 12));
    static const MeshData capsule = Finish(MakeCapsule(8, 12));
    switch (kind) {
    case MeshKind::Cylinder: return cylinder;
    case MeshKind::Sphere: return sphere;
    case MeshKind::Capsule: return capsule;
    default: return PrimitiveMesh(kind);
    }
}

} // namespace arena
