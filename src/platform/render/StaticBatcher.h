#pragma once
// Merges static mesh renderers into one world-space mesh per material and
// layer, so that a whole level draws in a handful of calls. The triangles of
// each are sorted into square chunks of the ground, so that a view draws
// only the chunks it sees (neighbouring ones in one call). Vertices of
// world-mapped materials (uvTiling > 0) get their WorldUv coordinates here;
// boxes of materials that bake occlusion are tessellated and shaded by the
// others (OcclusionBake.h).
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/MeshData.h"

namespace arena {

class MeshRenderer;
class Scene;

// A run of a batch's index buffer whose triangles lie in one chunk of the
// ground, and their bounds.
struct StaticChunk {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    Vec3 boundsMin{0};
    Vec3 boundsMax{0};
};

// Reorders `indices` (triangles into `vertices`) chunk by chunk, `size` metres
// square on the ground, neighbouring chunks mostly next to each other in the
// buffer, and lists the chunks in buffer order.
void SortIntoChunks(const std::vector<MeshVertex>& vertices, std::vector<std::uint32_t>& indices, float size,
                    std::vector<StaticChunk>& chunks);

struct StaticBatch {
    Material material;
    int layer = 0;
    std::vector<MeshVertex> vertices; // world space
    std::vector<std::uint32_t> indices;
    // Of `indices`: first the triangles turned towards the sun, then those
    // turned away from it, which no shadow can darken (and unlit ones).
    std::vector<StaticChunk> chunks, shadeChunks;
    // The same surfaces untessellated, positions only meaningful: what the
    // shadow map draws.
    std::vector<MeshVertex> plainVertices;
    std::vector<std::uint32_t> plainIndices;
    Vec3 boundsMin{0};
    Vec3 boundsMax{0};
    int renderers = 0;
};

class StaticBatcher {
public:
    static constexpr float kChunkMetres = 16;
    // Fills `out` (reusing its elements) with the batches of the renderers
    // that belong to `scene` (nullptr: all), and remembers in each renderer
    // the transform version it was baked with.
    // `toSun`: towards the shadowing light (0: none, every face in shade).
    static void Build(const std::vector<MeshRenderer*>& renderers, const Scene* scene, const Vec3& toSun, std::vector<StaticBatch>& out);
    // True when a renderer of `scene` moved since it was baked.
    static bool AnyMoved(const std::vector<MeshRenderer*>& renderers, const Scene* scene);
};

} // namespace arena
