// Fuzz target: the PNG decoder of the player's own nextbot pictures on any
// bytes. It must refuse (AssetError) or give a picture within the size limit
// whose pixel buffer holds exactly width x height RGBA pixels.
// Links: arena_render arena_core arena_base
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/render/PngPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int kMaxSide = 1024;
    try {
        const auto picture = arena::PngPicture::Decode(std::as_bytes(std::span(data, size)), "fuzz.png", kMaxSide);
        if (picture->Width < 1 || picture->Height < 1 || picture->Width > kMaxSide || picture->Height > kMaxSide) std::abort();
        if (picture->Rgba.size() != std::size_t(picture->Width) * std::size_t(picture->Height) * 4) std::abort();
    } catch (const arena::AssetError&) {
    }
    return 0;
}
