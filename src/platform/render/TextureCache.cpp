#include "platform/render/TextureCache.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>
#include <stb_image.h>

#include "platform/base/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/PngPicture.h"

namespace arena {

namespace {
std::uint32_t g_nextCacheId = 1;

// A picture registered under the name; nullptr (with the loader's own line in
// the log) when it no longer decodes.
PngPicture* LoadRegistered(const std::string& resourceName) {
    try {
        return Resources::Load<PngPicture>(resourceName);
    } catch (const AssetError& e) {
        Log::Warn("{}", e.what());
        return nullptr;
    }
}
}

TextureCache::TextureCache() : _id(g_nextCacheId++) {}

unsigned TextureCache::Upload(const unsigned char* rgba, int width, int height, bool smooth, bool repeat) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL's first row is the bottom one: give the rows bottom up.
    std::vector<unsigned char> flipped(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(rgba + static_cast<std::size_t>(height - 1 - y) * row, row, flipped.data() + static_cast<std::size_t>(y) * row);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (smooth) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return t;
}

void TextureCache::EnsureBuiltIns() {
    if (!_textures.empty()) return;
    const unsigned char white[4] = {255, 255, 255, 255};
    _textures.push_back({Upload(white, 1, 1, false, true), 1, 1, false, std::string()});
    _byName.emplace(std::string(), 0);
    unsigned char checker[8 * 8 * 4];
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            unsigned char* p = checker + (y * 8 + x) * 4;
            const bool magenta = ((x / 2) + (y / 2)) % 2 == 0;
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    _placeholder = Upload(checker, 8, 8, false, true);
}

std::filesystem::path TextureCache::FileFor(const std::string& resourceName) const {
    return Resources::AssetsDirectory() / (resourceName + ".png");
}

int TextureCache::Acquire(const std::string& resourceName) {
    EnsureBuiltIns();
    if (auto it = _byName.find(resourceName); it != _byName.end()) return it->second;
    TextureInfo info;
    info.name = resourceName;
    const std::filesystem::path file = FileFor(resourceName);
    int w = 0, h = 0, channels = 0;
    PngPicture* registered = Resources::HasLoader(resourceName) ? LoadRegistered(resourceName) : nullptr;
    unsigned char* pixels = registered ? nullptr : stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (registered) {
        info.id = Upload(registered->Rgba.data(), registered->Width, registered->Height, true, true);
        info.width = registered->Width;
        info.height = registered->Height;
        Resources::Unload(resourceName); // the GL texture is what stays
    } else if (pixels) {
        info.id = Upload(pixels, w, h, true, true);
        info.width = w;
        info.height = h;
        stbi_image_free(pixels);
    } else {
        Log::Warn("texture '{}' not loaded from {}: {}; drawing a placeholder", resourceName, file.string(),
                  stbi_failure_reason() ? stbi_failure_reason() : "unknown error");
        info.id = _placeholder;
        info.width = info.height = 8;
        info.placeholder = true;
        ++_missing;
    }
    const int slot = static_cast<int>(_textures.size());
    _textures.push_back(std::move(info));
    _byName.emplace(resourceName, slot);
    return slot;
}

int TextureCache::Dot() {
    EnsureBuiltIns();
    if (_dot >= 0) return _dot;
    constexpr int n = 32;
    std::vector<unsigned char> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1 - d, 0.0f, 1.0f);
            unsigned char* p = px.data() + (y * n + x) * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<unsigned char>(std::lround(a * a * 255));
        }
    _dot = static_cast<int>(_textures.size());
    _textures.push_back({Upload(px.data(), n, n, true, false), n, n, false, "<dot>"});
    return _dot;
}

void TextureCache::Release() {
    for (const TextureInfo& t : _textures)
        if (t.id && t.id != _placeholder) glDeleteTextures(1, &t.id);
    if (_placeholder) glDeleteTextures(1, &_placeholder);
    _placeholder = 0;
    _textures.clear();
    _byName.clear();
    _dot = -1;
    _missing = 0;
    _id = g_nextCacheId++; // slots handed out before mean nothing now
}

} // namespace arena
