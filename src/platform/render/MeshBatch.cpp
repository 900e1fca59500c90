/*
 * Collects small meshes on the CPU each frame, already transformed to world space, and sends them
 * to GL as one vertex and one index buffer. The order is Begin, then Add for each mesh, Upload
 * once, Bind, and DrawGroup for each group. Add sorts meshes into groups by texture and unlit
 * flag; Upload joins the groups and notes where each one's indices start, which DrawGroup needs.
 * Only the first _used entries of _groups belong to the current frame; later ones are kept for
 * their memory.
 */
#include "platform/render/MeshBatch.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "platform/render/StreamBuffer.h"

#include "platform/render/SpriteBatch.h"
#include "platform/render/SurfaceMapping.h"

namespace arena {

// With uvTiling 0, a mesh of 1024 vertices is accepted and one of 1025 is not; with tiling on,
// size doesn't matter.
bool MeshBatch::Accepts(const MeshData& mesh, const Material& material) {
    return mesh.vertices.size() <= kMaxVertices || material.uvTiling > 0;
}

// Clearing only the used groups is enough, since those past _used were emptied by an earlier Begin
// or are about to be refilled from empty.
void MeshBatch::Begin() {
    for (std::size_t i = 0; i < _used; ++i) {
        _groups[i].vertices.clear();
        _groups[i].indices.clear();
    }
    _used = 0;
    _meshes = 0;
}

void MeshBatch::Add(const MeshData& mesh, const Mat4& world, const Material& material, unsigned texture) {
    Group* group = nullptr;
    // A linear search; colour is not part of the key because it travels in each vertex.
    for (std::size_t i = 0; i < _used && !group; ++i)
        if (_groups[i].texture == texture && _groups[i].unlit == material.unlit) group = &_groups[i];
    if (!group) {
        if (_used == _groups.size()) _groups.emplace_back();
        group = &_groups[_used++];
        group->texture = texture;
        group->unlit = material.unlit;
    }
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale, where
    // the plain matrix would tilt them.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
    const std::uint32_t color = PackColor(material.color);
    const float tiling = material.uvTiling;
    // Taken before the vertices are appended, so the mesh's own indices can be shifted past those
    // already in the group.
    const auto base = static_cast<std::uint32_t>(group->vertices.size());
    for (const MeshVertex& v : mesh.vertices) {
        const Vec3 p = Vec3(world * Vec4(v.position, 1));
        const Vec3 n = glm::normalize(normalMatrix * v.normal);
        group->vertices.push_back({p, n, tiling > 0 ? WorldUv(p, n) * tiling : v.uv, v.occlusion, color});
    }
    // A negative determinant means the transform mirrors, which reverses the winding; swapping the
    // last two corners of each triangle restores it.
    const bool mirrored = glm::determinant(glm::mat3(world)) < 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        group->indices.push_back(base + mesh.indices[i]);
        group->indices.push_back(base + mesh.indices[mirrored ? i + 2 : i + 1]);
        group->indices.push_back(base + mesh.indices[mirrored ? i + 1 : i + 2]);
    }
    ++_meshes;
}

void MeshBatch::Upload() {
    _uploadVertices.clear();
    _uploadIndices.clear();
    for (std::size_t i = 0; i < _used; ++i) {
        Group& g = _groups[i];
        const auto base = static_cast<std::uint32_t>(_uploadVertices.size());
        g.firstIndex = _uploadIndices.size();
        _uploadVertices.insert(_uploadVertices.end(), g.vertices.begin(), g.vertices.end());
        // Group indices count from the group's own first vertex. If the groups before it hold 100
        // vertices, its index 5 becomes 105 here.
        for (std::uint32_t index : g.indices) _uploadIndices.push_back(base + index);
    }
    // With nothing to draw, the GL objects are neither created nor touched.
    if (_uploadIndices.empty()) return;
    if (!_vao) {
        glGenVertexArrays(1, &_vao);
        glGenBuffers(1, &_vbo);
        glGenBuffers(1, &_ibo);
        glBindVertexArray(_vao);
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        const auto stride = static_cast<GLsizei>(sizeof(TintedVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(TintedVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(TintedVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(TintedVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(TintedVertex, occlusion)));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(TintedVertex, color)));
        // Stored in the vertex array, so binding that array below also selects this buffer for the
        // index upload.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    }
    glBindVertexArray(_vao);
    const std::size_t vertexBytes = _uploadVertices.size() * sizeof(TintedVertex);
    const std::size_t indexBytes = _uploadIndices.size() * sizeof(std::uint32_t);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    StreamBufferData(GL_ARRAY_BUFFER, vertexBytes, _uploadVertices.data(), _vertexBytes);
    StreamBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, _uploadIndices.data(), _indexBytes);
    glBindVertexArray(0);
}

void MeshBatch::Bind() const { glBindVertexArray(_vao); }

// Needs Bind first; firstIndex comes from the latest Upload and is turned into a byte offset.
void MeshBatch::DrawGroup(std::size_t i) const {
    const Group& g = _groups[i];
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(g.indices.size()), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(g.firstIndex * sizeof(std::uint32_t)));
}

void MeshBatch::Release() {
    if (_vao) {
        glDeleteVertexArrays(1, &_vao);
        glDeleteBuffers(1, &_vbo);
        glDeleteBuffers(1, &_ibo);
    }
    _vao = _vbo = _ibo = 0;
    // The sizes describe the deleted buffers, so they go back to zero with the names.
    _vertexBytes = _indexBytes = 0;
}

} // namespace arena
