#pragma once
// The small moving meshes of one camera pass (a crowd of people made of boxes
// and spheres, props, loot), merged per texture and light mode: their vertices
// in world space with the material's colour in each, uploaded in one buffer
// and drawn with one call per group instead of one per mesh. Buckets and
// buffers keep their capacity between frames.
//
// A mesh goes in when it is small (kMaxVertices) or its material is mapped
// by world position (uvTiling > 0: its texture coordinates are worked out
// here, WorldUv, and the shader takes them as given); the others draw on their
// own. A mirroring transform has its triangles turned back, as in the level's
// batches.
#include <cstdint>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/MeshData.h"

namespace arena {

struct TintedVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    float occlusion;
    std::uint32_t color; // RGBA8, red in the lowest byte
};

class MeshBatch {
public:
    static constexpr std::size_t kMaxVertices = 1024;

    struct Group {
        unsigned texture = 0;
        bool unlit = false;
        std::vector<TintedVertex> vertices;
        std::vector<std::uint32_t> indices; // into this group's vertices
        std::size_t firstIndex = 0;         // in the uploaded index buffer
    };

    static bool Accepts(const MeshData& mesh, const Material& material);

    void Begin();
    // Adds an opaque mesh drawn with `texture` (a GL texture name).
    void Add(const MeshData& mesh, const Mat4& world, const Material& material, unsigned texture);
    // Uploads every group added since Begin (one buffer for all).
    void Upload();
    // Binds the buffers for the groups' draws (after Upload).
    void Bind() const;
    // Draws group `i`'s triangles with the bound program.
    void DrawGroup(std::size_t i) const;
    void Release();

    std::size_t GroupCount() const { return _used; }
    const Group& GetGroup(std::size_t i) const { return _groups[i]; }
    int MeshCount() const { return _meshes; }

private:
    std::vector<Group> _groups;
    std::size_t _used = 0;
    int _meshes = 0;
    std::vector<TintedVertex> _uploadVertices;
    std::vector<std::uint32_t> _uploadIndices;
    std::size_t _vertexBytes = 0, _indexBytes = 0;
    unsigned _vao = 0, _vbo = 0, _ibo = 0;
};

} // namespace arena
