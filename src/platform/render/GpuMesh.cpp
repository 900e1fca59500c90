/*
 * Copies a triangle mesh into GL buffers and draws it whole or by index range. Upload creates the
 * three GL objects on first use and later refills the same ones, Draw relies on the index count it
 * stored, and Release returns the struct to its empty state, from which Upload can start again.
 */
#include "platform/render/GpuMesh.h"

#include <epoxy/gl.h>

namespace arena {

void GpuMesh::Upload(const MeshVertex* vertices, std::size_t vertexCount, const std::uint32_t* indices, std::size_t count) {
    if (!vao) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
    }
    // The vertex array records the index buffer binding and, for each attribute, the vertex buffer
    // bound at that moment, so it must be bound first.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * sizeof(MeshVertex)), vertices, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(std::uint32_t)), indices, GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, occlusion)));
    // Unbinding keeps later index buffer binds from altering this vertex array.
    glBindVertexArray(0);
    indexCount = static_cast<int>(count);
}

void GpuMesh::Draw() const {
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
}

// GL wants a byte offset into the index buffer: first = 6 becomes 24.
void GpuMesh::DrawRange(std::uint32_t first, std::uint32_t count) {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)));
}

void GpuMesh::Release() {
    if (vao) {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
    // Zeroed names make a second Release harmless.
    vao = vbo = ibo = 0;
    indexCount = 0;
}

} // namespace arena
