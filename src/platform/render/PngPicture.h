#pragma once
// A picture decoded from PNG bytes into RGBA8 pixels, held as an asset so a
// picture from outside the assets folder can be registered under a resource
// name: TextureCache::Acquire uploads a PngPicture found under the name
// before it looks for a file, then lets the pixels go.
//
// Limitations: PNG only (the signature is checked); the header's size is
// checked against the limit before any pixel is decoded.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Resources.h"

namespace arena {

class PngPicture : public Asset {
public:
    int Width = 0;
    int Height = 0;
    std::vector<unsigned char> Rgba; // Width * Height * 4 bytes, top row first

    // Decodes `bytes`; a picture wider or taller than `maxSide` pixels, or
    // anything but a whole PNG, throws AssetError(source, "", reason).
    static std::unique_ptr<PngPicture> Decode(std::span<const std::byte> bytes, const std::string& source, int maxSide);
};

} // namespace arena
