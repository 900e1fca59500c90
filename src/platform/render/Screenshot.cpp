/*
 * Copies a framebuffer's pixels into memory and writes them out as a PNG. SaveScreenshot chains
 * the two halves: ReadPixels returns the rows top first, the alpha bytes are made opaque, and
 * WritePng encodes the result and logs a failure.
 */
#include "platform/render/Screenshot.h"

#include <algorithm>

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include "platform/base/Log.h"

namespace arena {

std::vector<unsigned char> ReadPixels(const RenderTarget& target) {
    const auto w = static_cast<std::size_t>(std::max(target.width, 0));
    const auto h = static_cast<std::size_t>(std::max(target.height, 0));
    std::vector<unsigned char> bottomUp(w * h * 4);
    // A zero or negative size ends here without a GL call; WritePng then refuses the same size, so
    // its caller gets false.
    if (bottomUp.empty()) return bottomUp;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<unsigned char> topDown(bottomUp.size());
    const std::size_t row = w * 4;
    // GL delivers the bottom row first: with h = 3, output row 0 is copied from source row 2.
    for (std::size_t y = 0; y < h; ++y) std::copy_n(bottomUp.data() + (h - 1 - y) * row, row, topDown.data() + y * row);
    return topDown;
}

bool WritePng(const std::string& path, int width, int height, const unsigned char* rgba) {
    if (width <= 0 || height <= 0 || !stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4)) {
        Log::Error("could not write the PNG {} ({}x{})", path, width, height);
        return false;
    }
    return true;
}

bool SaveScreenshot(const RenderTarget& target, const std::string& path) {
    std::vector<unsigned char> pixels = ReadPixels(target);
    // A frame is opaque whatever blending left in the alpha channel.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return WritePng(path, target.width, target.height, pixels.data());
}

} // namespace arena
