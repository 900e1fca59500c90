#include "platform/render/OcclusionBake.h"

#include <algorithm>
#include <cmath>

#include "platform/render/SurfaceMapping.h"

namespace arena {

namespace {
constexpr float kGridCell = 4; // metres
int GridIndex(float v) { return static_cast<int>(std::floor(v / kGridCell)); }
} // namespace

OccluderBox OccluderBox::FromWorld(const Mat4& world) {
    OccluderBox b;
    b.centre = Vec3(world[3]);
    for (int i = 0; i < 3; ++i) {
        const Vec3 column(world[i]);
        const float len = glm::length(column);
        b.axes[i] = len > 1e-6f ? column / len : Vec3(0);
        b.half[i] = 0.5f * len;
    }
    return b;
}

bool OccluderBox::Contains(const Vec3& p) const {
    const Vec3 d = p - centre;
    for (int i = 0; i < 3; ++i)
        if (std::abs(glm::dot(d, axes[i])) >= half[i]) return false;
    return true;
}

OcclusionBaker::OcclusionBaker(std::vector<OccluderBox> boxes) : _boxes(std::move(boxes)) {
    for (int i = 0; i < static_cast<int>(_boxes.size()); ++i) {
        const OccluderBox& b = _boxes[static_cast<std::size_t>(i)];
        Vec3 extent(0);
        for (int a = 0; a < 3; ++a) extent += glm::abs(b.axes[a]) * b.half[a];
        for (int x = GridIndex(b.centre.x - extent.x); x <= GridIndex(b.centre.x + extent.x); ++x)
            for (int z = GridIndex(b.centre.z - extent.z); z <= GridIndex(b.centre.z + extent.z); ++z) _cells[Key(x, z)].push_back(i);
    }
}

bool OcclusionBaker::Solid(const Vec3& p) const {
    const auto it = _cells.find(Key(GridIndex(p.x), GridIndex(p.z)));
    if (it == _cells.end()) return false;
    for (int i : it->second)
        if (_boxes[static_cast<std::size_t>(i)].Contains(p)) return true;
    return false;
}

float OcclusionBaker::At(const Vec3& position, const Vec3& normal) const {
    const Vec3 n = glm::normalize(normal);
    const Vec3 helper = std::abs(n.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    const Vec3 t = glm::normalize(glm::cross(helper, n));
    const Vec3 b = glm::cross(n, t);
    // Eight directions around the normal, on a near and a far ring, and one
    // straight out: near walls weigh most. The ring is turned half a step off
    // the axes, so a wall beside the point covers exactly half of it.
    constexpr float kA = 0.92387953f, kB = 0.38268343f; // cos and sin of 22.5 degrees
    const Vec2 around[8] = {{kA, kB}, {kB, kA}, {-kB, kA}, {-kA, kB}, {-kA, -kB}, {-kB, -kA}, {kB, -kA}, {kA, -kB}};
    int nearHits = 0, farHits = 0;
    for (const Vec2& d : around) {
        const Vec3 side = t * d.x + b * d.y;
        if (Solid(position + n * 0.15f + side * 0.45f)) ++nearHits;
        if (Solid(position + n * 0.5f + side * 1.1f)) ++farHits;
    }
    const bool above = Solid(position + n * 1.5f);
    const float shut = 0.6f * static_cast<float>(nearHits) / 8 + 0.3f * static_cast<float>(farHits) / 8 + (above ? 0.1f : 0.0f);
    return std::clamp(1.0f - 0.9f * shut, 0.3f, 1.0f);
}

void OcclusionBaker::AppendBox(const Mat4& world, float cellMetres, float uvTiling, std::vector<MeshVertex>& vertices,
                               std::vector<std::uint32_t>& indices) const {
    const glm::mat3 linear(world);
    std::vector<std::uint8_t> cellKind;
    std::vector<std::uint32_t> rim;
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    // Cells along one of the box's axes. An upright one up to a storey high
    // takes one: a wall is shaded from its foot to its top in one step, half
    // its triangles. Decided per axis, so the faces that meet on an edge cut
    // it alike (no cracks).
    constexpr float kStorey = 4;
    const auto Cells = [&](int axis, float length) {
        const Vec3 along = Vec3(world[axis]) / std::max(length, 1e-6f);
        if (std::abs(along.y) > 0.9f && length <= kStorey) return 1;
        return std::clamp(static_cast<int>(std::ceil(length / cellMetres)), 1, 128);
    };
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            // The face at local axis = sign * 0.5, spanned by the other two axes.
            const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            Vec3 localNormal(0);
            localNormal[axis] = static_cast<float>(sign);
            const Vec3 normal = glm::normalize(normalMatrix * localNormal);
            const float uLen = glm::length(Vec3(world[ua])), vLen = glm::length(Vec3(world[va]));
            const int nu = Cells(ua, uLen), nv = Cells(va, vLen);
            const auto base = static_cast<std::uint32_t>(vertices.size());
            for (int j = 0; j <= nv; ++j)
                for (int i = 0; i <= nu; ++i) {
                    Vec3 local(0);
                    local[axis] = 0.5f * static_cast<float>(sign);
                    local[ua] = static_cast<float>(i) / static_cast<float>(nu) - 0.5f;
                    local[va] = static_cast<float>(j) / static_cast<float>(nv) - 0.5f;
                    MeshVertex v;
                    v.position = Vec3(world * Vec4(local, 1));
                    v.normal = normal;
                    v.uv = uvTiling > 0 ? WorldUv(v.position, normal) * uvTiling : Vec2(local[ua] + 0.5f, local[va] + 0.5f);
                    v.occlusion = At(v.position, normal);
                    vertices.push_back(v);
                }
            // Counter-clockwise around the outward normal.
            const Vec3 du = Vec3(world[ua]), dv = Vec3(world[va]);
            const bool ccw = glm::dot(glm::cross(du, dv), normal) > 0;
            const auto row = static_cast<std::uint32_t>(nu + 1);
            const std::size_t firstIndex = indices.size();
            const auto corner = [&](int i, int j) { return base + static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i); };
            const auto shade = [&](int i, int j) { return vertices[corner(i, j)].occlusion; };
            const auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
                if (ccw) indices.insert(indices.end(), {a, b, c});
                else indices.insert(indices.end(), {a, c, b});
            };
            // Per cell: 0 buried or done, kShaded, or kEven (its four corners alike).
            constexpr std::uint8_t kShaded = 1, kEven = 2;
            cellKind.assign(static_cast<std::size_t>(nu * nv), 0);
            const auto kindAt = [&](int i, int j) -> std::uint8_t& { return cellKind[static_cast<std::size_t>(j * nu + i)]; };
            for (int j = 0; j < nv; ++j)
                for (int i = 0; i < nu; ++i) {
                    // A cell buried in other boxes (floor under a solid block,
                    // a wall's end in the next wall) is left out: nine points
                    // just off it, all inside.
                    bool buried = true;
                    const Vec3 pa = vertices[corner(i, j)].position, pb = vertices[corner(i + 1, j)].position,
                               pd = vertices[corner(i, j + 1)].position;
                    for (int k = 0; k < 9 && buried; ++k) {
                        const float s = 0.02f + 0.48f * static_cast<float>(k % 3), t = 0.02f + 0.48f * static_cast<float>(k / 3);
                        buried = Solid(pa + (pb - pa) * s + (pd - pa) * t + normal * 0.02f);
                    }
                    if (buried) continue;
                    const float o = shade(i, j);
                    kindAt(i, j) = shade(i + 1, j) == o && shade(i, j + 1) == o && shade(i + 1, j + 1) == o ? kEven : kShaded;
                }
            // Evenly shaded cells merge into rectangles, each a fan around its
            // centre through every corner on its rim, so that no neighbour's
            // corner sits on an edge (no cracks). A rectangle w by h cells then
            // takes 2(w + h) triangles instead of 2wh: only worth it when fewer.
            for (int j = 0; j < nv; ++j)
                for (int i = 0; i < nu; ++i) {
                    const std::uint8_t kind = kindAt(i, j);
                    if (kind == 0) continue;
                    int w = 1, h = 1;
                    if (kind == kEven) {
                        const float o = shade(i, j);
                        const auto alike = [&](int x, int y) { return kindAt(x, y) == kEven && shade(x, y) == o; };
                        while (i + w < nu && alike(i + w, j)) ++w;
                        for (bool grow = true; grow && j + h < nv;) {
                            for (int x = i; x < i + w && grow; ++x) grow = alike(x, j + h);
                            if (grow) ++h;
                        }
                    }
                    for (int y = j; y < j + h; ++y)
                        for (int x = i; x < i + w; ++x) kindAt(x, y) = 0;
                    if (w + h >= w * h) {
                        for (int y = j; y < j + h; ++y)
                            for (int x = i; x < i + w; ++x) {
                                triangle(corner(x, y), corner(x + 1, y), corner(x + 1, y + 1));
                                triangle(corner(x, y), corner(x + 1, y + 1), corner(x, y + 1));
                            }
                        continue;
                    }
                    const MeshVertex &lo = vertices[corner(i, j)], &hi = vertices[corner(i + w, j + h)];
                    MeshVertex centre = lo;
                    centre.position = (lo.position + hi.position) * 0.5f;
                    centre.uv = uvTiling > 0 ? WorldUv(centre.position, normal) * uvTiling : (lo.uv + hi.uv) * 0.5f;
                    const auto mid = static_cast<std::uint32_t>(vertices.size());
                    vertices.push_back(centre);
                    rim.clear();
                    for (int x = i; x < i + w; ++x) rim.push_back(corner(x, j));
                    for (int y = j; y < j + h; ++y) rim.push_back(corner(i + w, y));
                    for (int x = i + w; x > i; --x) rim.push_back(corner(x, j + h));
                    for (int y = j + h; y > j; --y) rim.push_back(corner(i, y));
                    for (std::size_t k = 0; k < rim.size(); ++k) triangle(mid, rim[k], rim[(k + 1) % rim.size()]);
                }
            if (indices.size() == firstIndex) vertices.resize(base); // nothing of the face shows
        }
}

} // namespace arena
