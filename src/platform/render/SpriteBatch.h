#pragma once
// Camera-facing quads of one frame (pictures, label glyphs, particles),
// grouped by pass and texture, uploaded in one buffer and drawn with one call
// per group. Buckets and buffers keep their capacity between frames.
#include <cstdint>
#include <vector>

#include "platform/base/Math.h"

namespace arena {

enum class SpritePass : std::uint8_t {
    Cutout,   // opaque with alpha cut-out, depth written (pictures)
    Blend,    // alpha blended, depth tested, not written (labels, particles)
    Additive, // added light, depth tested, not written
    Overlay,  // alpha blended over everything (labels that ignore depth)
};

struct SpriteVertex {
    Vec3 position;
    Vec2 uv;
    std::uint32_t color; // RGBA8, red in the lowest byte
};

std::uint32_t PackColor(const Color& c);

class SpriteBatch {
public:
    void Begin();
    // Adds a quad: corners in order bottom-left, bottom-right, top-right,
    // top-left, with uv rectangle (uvMin at bottom-left).
    void AddQuad(SpritePass pass, unsigned texture, const Vec3 corners[4], Vec2 uvMin, Vec2 uvMax, std::uint32_t color);
    // Uploads everything added since Begin (one buffer for all passes).
    void Upload();
    // Draws the groups of one pass; returns the number of draw calls.
    int Draw(SpritePass pass, int textureUniform) const;
    int QuadCount() const { return _quads; }
    void Release();

private:
    struct Bucket {
        SpritePass pass;
        unsigned texture;
        std::vector<SpriteVertex> vertices;
        std::size_t firstQuad = 0; // in the uploaded buffer
    };
    Bucket& BucketFor(SpritePass pass, unsigned texture);

    std::vector<Bucket> _buckets;
    std::size_t _usedBuckets = 0;
    std::vector<SpriteVertex> _upload;
    int _quads = 0;
    std::size_t _indexQuads = 0; // quads the index buffer covers
    std::size_t _vertexBytes = 0;
    unsigned _vao = 0, _vbo = 0, _ibo = 0;
};

} // namespace arena
