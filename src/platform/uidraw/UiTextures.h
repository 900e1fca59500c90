#pragma once
// GL textures of the Images being drawn, remembered per Image so that a frame
// costs a pointer look-up and a name compare per image instead of a name
// look-up in the texture cache. A changed picture name, or a texture cache
// released meanwhile, loads again. Images not drawn for kForgetFrames
// frames are forgotten.
#include <cstdint>
#include <string>
#include <unordered_map>

namespace arena {

class Image;
class TextureCache;
struct TextureInfo;

class UiTextures {
public:
    // Frames an Image may go undrawn before its entry is dropped, 1 or more.
    static constexpr std::uint64_t kForgetFrames = 600;

    explicit UiTextures(TextureCache& cache) : _cache(cache) {}

    // The image's texture (with the picture's uv rectangle in it); nullptr
    // for an image with no picture.
    const TextureInfo* For(const Image& image);
    // Advances the frame count and now and then drops stale entries.
    void EndFrame();
    std::size_t Remembered() const { return _entries.size(); }

private:
    struct Entry {
        std::string name;
        int slot = -1;
        std::uint32_t cacheId = 0;
        std::uint64_t lastFrame = 0;
    };
    TextureCache& _cache;
    std::unordered_map<const Image*, Entry> _entries;
    std::uint64_t _frame = 0;
};

} // namespace arena
