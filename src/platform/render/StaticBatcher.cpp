/*
 * Turns a list of renderers into batches of world-space triangles, each batch holding one material
 * and layer. Build first gathers the occluding boxes, then appends every accepted renderer to its
 * batch twice, plain for the shadow map and possibly tessellated for the view, and last splits
 * each batch's triangles by the sun and sorts both parts with SortIntoChunks. It records the
 * transform version in each renderer it merges, and AnyMoved later compares against that record to
 * tell whether the batches are out of date.
 */
#include "platform/render/StaticBatcher.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OcclusionBake.h"
#include "platform/render/SurfaceMapping.h"

namespace arena {

namespace {
// Interleaves the bits of two cell numbers: cells close on the ground are
// mostly close in this order (a Z curve).
std::uint32_t ZOrder(std::uint32_t x, std::uint32_t z) {
    // Bits of x go to the even places and bits of z to the odd ones: x = 3, z = 1 gives 7. Sixteen
    // bits of each fill the key exactly.
    std::uint32_t key = 0;
    for (int bit = 0; bit < 16; ++bit) key |= ((x >> bit) & 1u) << (2 * bit) | ((z >> bit) & 1u) << (2 * bit + 1);
    return key;
}
} // namespace

// Each triangle goes whole to the chunk that holds its centroid, so its corners may reach over the
// cell's edge; the bounds are therefore taken from the corners and not from the grid. The
// firstIndex values count from the start of the `indices` passed in.
void SortIntoChunks(const std::vector<MeshVertex>& vertices, std::vector<std::uint32_t>& indices, float size,
                    std::vector<StaticChunk>& chunks) {
    chunks.clear();
    const std::size_t triangles = indices.size() / 3;
    if (triangles == 0) return;
    Vec3 lo(vertices[indices[0]].position);
    for (std::uint32_t i : indices) lo = glm::min(lo, vertices[i].position);
    // Cells count from the lowest corner in use, so they are not negative: with a size of 16, a
    // centroid 35 m along falls in cell 2. The clamp keeps the number within the 16 bits that
    // ZOrder reads.
    const auto cell = [&](float v, float origin) {
        return static_cast<std::uint32_t>(std::clamp(std::floor((v - origin) / size), 0.0f, 65535.0f));
    };
    std::vector<std::pair<std::uint32_t, std::uint32_t>> order(triangles); // chunk key, triangle
    for (std::size_t t = 0; t < triangles; ++t) {
        const Vec3 c = (vertices[indices[3 * t]].position + vertices[indices[3 * t + 1]].position +
                        vertices[indices[3 * t + 2]].position) / 3.0f;
        order[t] = {ZOrder(cell(c.x, lo.x), cell(c.z, lo.z)), static_cast<std::uint32_t>(t)};
    }
    // Equal keys become neighbours, which lets the loop below open a new chunk wherever the key
    // changes. The stable sort keeps the triangles of one chunk in their former order.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::uint32_t> sorted(indices.size());
    for (std::size_t k = 0; k < triangles; ++k) {
        const std::uint32_t t = order[k].second;
        for (int corner = 0; corner < 3; ++corner) sorted[3 * k + corner] = indices[3 * t + corner];
        if (k == 0 || order[k].first != order[k - 1].first) {
            StaticChunk& chunk = chunks.emplace_back();
            chunk.firstIndex = static_cast<std::uint32_t>(3 * k);
            chunk.boundsMin = chunk.boundsMax = vertices[indices[3 * t]].position;
        }
        StaticChunk& chunk = chunks.back();
        chunk.indexCount += 3;
        for (int corner = 0; corner < 3; ++corner) {
            const Vec3& p = vertices[indices[3 * t + corner]].position;
            chunk.boundsMin = glm::min(chunk.boundsMin, p);
            chunk.boundsMax = glm::max(chunk.boundsMax, p);
        }
    }
    indices.swap(sorted);
}

void StaticBatcher::Build(const std::vector<MeshRenderer*>& renderers, const Scene* scene, const Vec3& toSun,
                          std::vector<StaticBatch>& out) {
    // Emptied but not destroyed, so the vectors keep their memory for the next build. The chunk
    // lists are cleared later by SortIntoChunks.
    for (StaticBatch& b : out) {
        b.vertices.clear();
        b.indices.clear();
        b.plainVertices.clear();
        b.plainIndices.clear();
        b.renderers = 0;
    }
    const auto bakes = [scene](const MeshRenderer* r) {
        return (!scene || &r->GetScene() == scene) && r->Kind() == MeshKind::Box && r->GetMaterial().bakeOcclusion;
    };
    // All occluders have to be known before the first box is baked, since a box can be shaded by
    // one that comes later in the list.
    std::vector<OccluderBox> occluders;
    for (const MeshRenderer* r : renderers)
        if (bakes(r)) occluders.push_back(OccluderBox::FromWorld(r->GetTransform().LocalToWorld()));
    const OcclusionBaker baker(std::move(occluders));
    constexpr float kOcclusionCell = 2.5f; // metres between baked corners

    // The first `used` elements of `out` belong to this build; those after it are leftovers that
    // are reused on demand and cut off at the end.
    std::size_t used = 0;
    for (MeshRenderer* r : renderers) {
        if (scene && &r->GetScene() != scene) continue;
        const MeshData& mesh = r->Mesh();
        if (mesh.vertices.empty()) continue;
        const int layer = r->Owner()->Layer();
        StaticBatch* batch = nullptr;
        for (std::size_t i = 0; i < used; ++i)
            if (out[i].layer == layer && out[i].material == r->GetMaterial()) {
                batch = &out[i];
                break;
            }
        if (!batch) {
            if (used == out.size()) out.emplace_back();
            batch = &out[used++];
            batch->material = r->GetMaterial();
            batch->layer = layer;
        }
        const Transform& t = r->GetTransform();
        const Mat4& world = t.LocalToWorld();
        // The inverse transpose keeps normals perpendicular to their surface under uneven scale,
        // where the world matrix itself would tilt them.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
        // A mirroring scale flips the winding: flip the triangles back.
        const bool mirrored = glm::determinant(glm::mat3(world)) < 0;
        const float tiling = batch->material.uvTiling;
        // The two vertex lists grow apart once a baked box adds a different number of vertices to
        // each, so each needs its own base.
        const auto base = static_cast<std::uint32_t>(batch->vertices.size());
        const auto plainBase = static_cast<std::uint32_t>(batch->plainVertices.size());
        for (const MeshVertex& v : mesh.vertices) {
            const Vec3 p = Vec3(world * Vec4(v.position, 1));
            const Vec3 n = glm::normalize(normalMatrix * v.normal);
            batch->plainVertices.push_back({p, n, tiling > 0 ? WorldUv(p, n) * tiling : v.uv, v.occlusion});
        }
        // A mirrored triangle 0, 1, 2 is stored as 0, 2, 1. The split by the sun below reads the
        // outward side from this winding.
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            batch->plainIndices.push_back(plainBase + mesh.indices[i]);
            batch->plainIndices.push_back(plainBase + mesh.indices[mirrored ? i + 2 : i + 1]);
            batch->plainIndices.push_back(plainBase + mesh.indices[mirrored ? i + 1 : i + 2]);
        }
        if (bakes(r)) {
            baker.AppendBox(world, kOcclusionCell, tiling, batch->vertices, batch->indices);
        } else {
            batch->vertices.insert(batch->vertices.end(), batch->plainVertices.begin() + plainBase, batch->plainVertices.end());
            // Starts at the indices this renderer has just added and moves them from one base to
            // the other: with plainBase 24 and base 100, index 26 becomes 102.
            for (std::size_t i = batch->plainIndices.size() - mesh.indices.size() / 3 * 3; i < batch->plainIndices.size(); ++i)
                batch->indices.push_back(batch->plainIndices[i] - plainBase + base);
        }
        // A box buried whole in others adds nothing to draw.
        if (base == 0 && batch->vertices.size() > base) batch->boundsMin = batch->boundsMax = batch->vertices[base].position;
        for (std::size_t i = base; i < batch->vertices.size(); ++i) {
            batch->boundsMin = glm::min(batch->boundsMin, batch->vertices[i].position);
            batch->boundsMax = glm::max(batch->boundsMax, batch->vertices[i].position);
        }
        ++batch->renderers;
        r->_bakedVersion = t.Version();
    }
    out.resize(used);
    std::vector<std::uint32_t> shade;
    for (StaticBatch& b : out) {
        // Sunward triangles first (winding gives the outward side), then the rest.
        shade.clear();
        // `kept` never passes `t`, so the sunward triangles can be packed to the front of the same
        // array without overwriting any that are still to be read.
        std::size_t kept = 0;
        for (std::size_t t = 0; t + 2 < b.indices.size(); t += 3) {
            const Vec3 &p0 = b.vertices[b.indices[t]].position, &p1 = b.vertices[b.indices[t + 1]].position,
                       &p2 = b.vertices[b.indices[t + 2]].position;
            // Only the sign matters, so the cross product needs no normalising. A triangle edge-on
            // to the sun, or a zero `toSun`, gives 0 and counts as shade.
            const bool sunward = !b.material.unlit && glm::dot(glm::cross(p1 - p0, p2 - p0), toSun) > 0;
            if (sunward) {
                for (int k = 0; k < 3; ++k) b.indices[kept++] = b.indices[t + static_cast<std::size_t>(k)];
            } else {
                shade.insert(shade.end(), b.indices.begin() + static_cast<std::ptrdiff_t>(t), b.indices.begin() + static_cast<std::ptrdiff_t>(t) + 3);
            }
        }
        b.indices.resize(kept);
        SortIntoChunks(b.vertices, b.indices, kChunkMetres, b.chunks);
        SortIntoChunks(b.vertices, shade, kChunkMetres, b.shadeChunks);
        // The shade chunks were numbered from 0 in their own list, which is appended after the
        // sunward indices: with 300 of those, the first shade chunk starts at 300.
        for (StaticChunk& c : b.shadeChunks) c.firstIndex += static_cast<std::uint32_t>(kept);
        b.indices.insert(b.indices.end(), shade.begin(), shade.end());
    }
}

// Applies the same scene filter as Build and compares transform versions alone, stopping at the
// first that differs.
bool StaticBatcher::AnyMoved(const std::vector<MeshRenderer*>& renderers, const Scene* scene) {
    for (const MeshRenderer* r : renderers)
        if ((!scene || &r->GetScene() == scene) && r->GetTransform().Version() != r->_bakedVersion) return true;
    return false;
}

} // namespace arena
