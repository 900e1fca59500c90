#pragma once
// Reading a frame back and saving it as a PNG. Needs a current GL context.
#include <string>
#include <vector>

#include "platform/render/RenderTarget.h"

namespace arena {

// RGBA8 pixels of the target, top row first (width * height * 4 bytes).
std::vector<unsigned char> ReadPixels(const RenderTarget& target);
// Writes the target to a PNG file; false (and a log line) on failure.
bool SaveScreenshot(const RenderTarget& target, const std::string& path);
// Writes RGBA8 pixels (top row first) to a PNG file.
bool WritePng(const std::string& path, int width, int height, const unsigned char* rgba);

} // namespace arena
