/*
 * Turns PNG bytes into RGBA8 pixels in stages, cheap checks first: signature, byte count, the size
 * in the header, stb_image's own reading of the header, and then the full decode. A stage that
 * fails throws AssetError, so the caller never gets a null or half-filled picture.
 */
#include "platform/render/PngPicture.h"

#include <cstdint>
#include <cstring>
#include <limits>

#include <stb_image.h>

namespace arena {

std::unique_ptr<PngPicture> PngPicture::Decode(std::span<const std::byte> bytes, const std::string& source, int maxSide) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0)
        throw AssetError(source, "", "not a PNG file");
    // stb_image takes the length as an int; this check keeps the cast below from overflowing.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) throw AssetError(source, "", "file too large");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    // The size in the header comes first, read here so that an oversized one
    // is named as such (stb_image gives up on huge ones with a vaguer word).
    auto be32 = [data](std::size_t at) {
        return std::uint32_t(data[at]) << 24 | std::uint32_t(data[at + 1]) << 16 | std::uint32_t(data[at + 2]) << 8 | data[at + 3];
    };
    // 8 signature bytes, 4 of chunk length and 4 of type put the width at byte 16 and the height
    // at 20, hence at least 24 bytes.
    if (bytes.size() < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) throw AssetError(source, "", "broken PNG header: no IHDR chunk");
    if (be32(16) > std::uint32_t(maxSide) || be32(20) > std::uint32_t(maxSide))
        throw AssetError(source, "", std::to_string(be32(16)) + "x" + std::to_string(be32(20)) + " pixels, more than " +
                                         std::to_string(maxSide) + "x" + std::to_string(maxSide));
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels))
        throw AssetError(source, "", std::string("broken PNG header: ") + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide)
        throw AssetError(source, "", std::to_string(w) + "x" + std::to_string(h) + " pixels, more than " + std::to_string(maxSide) + "x" +
                                         std::to_string(maxSide));
    // The final 4 asks for RGBA whatever the file holds; channels still reports the file's own
    // count.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels)
        throw AssetError(source, "", std::string("PNG does not decode: ") + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
    auto picture = std::make_unique<PngPicture>();
    picture->Width = w;
    picture->Height = h;
    // The pixels are copied, so stb_image's buffer can be freed right after. Widening each factor
    // first keeps the byte count from overflowing an int.
    picture->Rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(pixels);
    return picture;
}

} // namespace arena
