/*
 * Collects quads on the CPU into buckets, one per pass and texture, then copies them into one
 * vertex buffer and draws each bucket as a range of a shared index buffer. A frame runs Begin,
 * AddQuad, Upload and then Draw for each pass; Draw relies on the bucket offsets that Upload sets,
 * so no quad may be added in between. The OpenGL objects are made by the first Upload that has
 * quads and live until Release, and these calls need a current context.
 */
#include "platform/render/SpriteBatch.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>

#include "platform/render/StreamBuffer.h"

namespace arena {

// Rounds to the nearest step, so (1, 0.5, 0, 1) packs to 0xFF0080FF. On a little-endian machine
// the bytes then lie in memory as r, g, b, a, the order in which the colour attribute reads them.
std::uint32_t PackColor(const Color& c) {
    auto b = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

void SpriteBatch::Begin() {
    for (std::size_t i = 0; i < _usedBuckets; ++i) _buckets[i].vertices.clear();
    _usedBuckets = 0;
    _quads = 0;
}

// Buckets are kept in order of first use, which is also the draw order within a pass. The
// reference holds only until the next call, as growing the vector may move the buckets.
SpriteBatch::Bucket& SpriteBatch::BucketFor(SpritePass pass, unsigned texture) {
    for (std::size_t i = 0; i < _usedBuckets; ++i)
        if (_buckets[i].pass == pass && _buckets[i].texture == texture) return _buckets[i];
    if (_usedBuckets == _buckets.size()) _buckets.emplace_back();
    Bucket& b = _buckets[_usedBuckets++];
    b.pass = pass;
    b.texture = texture;
    b.vertices.clear();
    return b;
}

void SpriteBatch::AddQuad(SpritePass pass, unsigned texture, const Vec3 corners[4], Vec2 uvMin, Vec2 uvMax, std::uint32_t color) {
    Bucket& b = BucketFor(pass, texture);
    b.vertices.push_back({corners[0], uvMin, color});
    b.vertices.push_back({corners[1], Vec2(uvMax.x, uvMin.y), color});
    b.vertices.push_back({corners[2], uvMax, color});
    b.vertices.push_back({corners[3], Vec2(uvMin.x, uvMax.y), color});
    ++_quads;
}

void SpriteBatch::Upload() {
    if (_quads == 0) return;
    if (!_vao) {
        glGenVertexArrays(1, &_vao);
        glGenBuffers(1, &_vbo);
        glGenBuffers(1, &_ibo);
        glBindVertexArray(_vao);
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        const auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(SpriteVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(SpriteVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(SpriteVertex, color)));
        // The vertex array object records this binding, so it has to be made while _vao is bound;
        // Draw then binds _vao alone.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    }
    _upload.clear();
    std::size_t quad = 0;
    for (std::size_t i = 0; i < _usedBuckets; ++i) {
        Bucket& b = _buckets[i];
        // Buckets of 3 and 5 quads start at quads 0 and 3, so the second is drawn from index 18.
        b.firstQuad = quad;
        quad += b.vertices.size() / 4;
        _upload.insert(_upload.end(), b.vertices.begin(), b.vertices.end());
    }
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    StreamBufferData(GL_ARRAY_BUFFER, _upload.size() * sizeof(SpriteVertex), _upload.data(), _vertexBytes);
    // The index pattern depends only on the quad's number, so it is rebuilt only when more quads
    // come than it covers: 101 quads after 100 make room for 200.
    if (quad > _indexQuads) {
        _indexQuads = std::max<std::size_t>(quad, _indexQuads * 2);
        std::vector<std::uint32_t> idx;
        idx.reserve(_indexQuads * 6);
        for (std::uint32_t q = 0; q < _indexQuads; ++q) {
            const std::uint32_t v = q * 4;
            idx.insert(idx.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(), GL_STATIC_DRAW);
    }
    glBindVertexArray(0);
}

int SpriteBatch::Draw(SpritePass pass, int textureUniform) const {
    int calls = 0;
    for (std::size_t i = 0; i < _usedBuckets; ++i) {
        const Bucket& b = _buckets[i];
        if (b.pass != pass || b.vertices.empty()) continue;
        // Bound at the first matching group, so an empty pass leaves the state alone. The shader
        // program has to be in use already, since glUniform1i acts on the current one.
        if (calls == 0) glBindVertexArray(_vao);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glUniform1i(textureUniform, 0);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.vertices.size() / 4 * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(b.firstQuad * 6 * sizeof(std::uint32_t)));
        ++calls;
    }
    return calls;
}

void SpriteBatch::Release() {
    if (_vao) {
        glDeleteVertexArrays(1, &_vao);
        glDeleteBuffers(1, &_vbo);
        glDeleteBuffers(1, &_ibo);
    }
    _vao = _vbo = _ibo = 0;
    // Both sizes go back to zero so that a later Upload allocates and fills the new buffers
    // instead of trusting the deleted ones.
    _indexQuads = 0;
    _vertexBytes = 0;
}

} // namespace arena
