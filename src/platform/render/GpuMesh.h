#pragma once
// A mesh uploaded to GL: vertex array, vertex buffer (MeshVertex layout) and
// 32-bit index buffer. Needs a current GL context.
#include <cstddef>
#include <cstdint>

#include "platform/render/MeshData.h"

namespace arena {

struct GpuMesh {
    unsigned vao = 0;
    unsigned vbo = 0;
    unsigned ibo = 0;
    int indexCount = 0;

    void Upload(const MeshVertex* vertices, std::size_t vertexCount, const std::uint32_t* indices, std::size_t indexCount);
    void Upload(const MeshData& mesh) { Upload(mesh.vertices.data(), mesh.vertices.size(), mesh.indices.data(), mesh.indices.size()); }
    // Binds and draws every triangle.
    void Draw() const;
    // Draws `count` indices from `first` (the vertex array bound by the caller).
    static void DrawRange(std::uint32_t first, std::uint32_t count);
    void Release();
};

} // namespace arena
