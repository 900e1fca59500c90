/*
 * Turns PNG pictures into GL textures and hands out slot numbers for them. Decoding, flipping,
 * scaling and mipmap making for a named picture work on plain memory and fill a Prepared, which
 * Preload can do on several threads; Commit then does the GL work on the calling thread and
 * appends an entry to _textures. That entry is a texture of its own or a cell of a shared atlas
 * page, and a picture that failed gets one too, drawing the placeholder. Slots index _textures,
 * which only grows until Release empties it, and _byName maps names to slots.
 */
#include "platform/render/TextureCache.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif

#include <epoxy/gl.h>
#include <stb_image.h>

#include "platform/base/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/PngPicture.h"

namespace arena {

namespace {
// Taken by the constructor and by Release, without a lock. It starts at 1, so 0 is not given out
// unless the counter wraps.
std::uint32_t g_nextCacheId = 1;
// Preload's worker threads read this through Prepare without a lock, so it must not change while a
// Preload runs.
std::vector<std::string> g_atlasFolders;

using Pixels = TexturePixels;

// One output pixel: the alpha-weighted mean of `n` pixels whose sums are
// given, so that see-through pixels (often black) leave no dark fringe.
void MeanPixel(const std::uint64_t sum[4], std::uint64_t n, unsigned char* out) {
    // Adding half the divisor rounds to nearest. Red 200 at alpha 255 beside a clear black pixel
    // gives sums 51000 and 255: red stays 200 and alpha becomes (255 + 1) / 2 = 128. When all are
    // clear the colour is 0, which also avoids dividing by zero.
    for (int c = 0; c < 3; ++c) out[c] = static_cast<unsigned char>(sum[3] > 0 ? (sum[c] + sum[3] / 2) / sum[3] : 0);
    out[3] = static_cast<unsigned char>((sum[3] + n / 2) / n);
}

// Box filter from `src` (top row first) down to width x height, bottom row first.
Pixels Shrink(const unsigned char* src, int srcWidth, int srcHeight, int width, int height) {
    Pixels out{width, height, std::vector<unsigned char>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)};
    const auto at = [&](int x, int y) { return src + (static_cast<std::size_t>(y) * static_cast<std::size_t>(srcWidth) + static_cast<std::size_t>(x)) * 4; };
    for (int y = 0; y < height; ++y) {
        // Source row 0, the top one, lands in the last output row: this is where the picture gets
        // flipped.
        unsigned char* row = out.rgba.data() + static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) * 4;
        // At equal size the rows are copied, which is faster and keeps the colour of fully clear
        // pixels; MeanPixel would turn it black.
        if (width == srcWidth && height == srcHeight) {
            std::copy_n(at(0, y), static_cast<std::size_t>(width) * 4, row);
            continue;
        }
        // The source rows covered by output row y, y1 excluded. From 200 rows to 171, row 170
        // covers 198 and 199. The max keeps at least one row in the box, so the pixel count passed
        // to MeanPixel is never 0.
        const int y0 = y * srcHeight / height, y1 = std::max(y0 + 1, (y + 1) * srcHeight / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * srcWidth / width, x1 = std::max(x0 + 1, (x + 1) * srcWidth / width);
            std::uint64_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const unsigned char* p = at(sx, sy);
                    for (int c = 0; c < 3; ++c) sum[c] += std::uint64_t(p[c]) * p[3];
                    sum[3] += p[3];
                }
            MeanPixel(sum, static_cast<std::uint64_t>((y1 - y0) * (x1 - x0)), row + static_cast<std::size_t>(x) * 4);
        }
    }
    return out;
}

// The next mipmap level: each pixel the mean of four (sizes even).
Pixels HalfSize(const Pixels& in) {
    // An odd size would lose its last column or row here, and a size of 1 would become 0, so
    // callers stop at 1x1.
    Pixels out{in.width / 2, in.height / 2, {}};
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            std::uint64_t sum[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                // k walks the 2x2 block: k % 2 picks the column and k / 2 the row, so k = 3 reads
                // (2x + 1, 2y + 1).
                const unsigned char* p = in.rgba.data() + (static_cast<std::size_t>(2 * y + k / 2) * static_cast<std::size_t>(in.width) + static_cast<std::size_t>(2 * x + k % 2)) * 4;
                for (int c = 0; c < 3; ++c) sum[c] += std::uint64_t(p[c]) * p[3];
                sum[3] += p[3];
            }
            MeanPixel(sum, 4, out.rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)) * 4);
        }
    return out;
}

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

// The flipped picture (GL's rows bottom up) and, for a square power of two
// when mipmapped, its mipmaps: made here, because the software renderer draws
// each level of glGenerateMipmap as a pass of its own, many times slower.
std::vector<Pixels> PlainLevels(const unsigned char* rgba, int width, int height, bool mipmapped) {
    std::vector<Pixels> levels(1);
    levels[0] = {width, height, std::vector<unsigned char>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)};
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(rgba + static_cast<std::size_t>(height - 1 - y) * row, row, levels[0].rgba.data() + static_cast<std::size_t>(y) * row);
    // A power of two shares no bit with the number below it: 64 & 63 is 0, while 96 & 95 is 64.
    // Other shapes keep their single level, which tells UploadLevels to let GL make the mipmaps.
    if (mipmapped && width == height && (width & (width - 1)) == 0)
        while (levels.back().width > 1) levels.push_back(HalfSize(levels.back()));
    return levels;
}

constexpr int kCellLevels = 9; // 256 down to 1

// An atlas cell's levels: the picture at its size, or scaled down to fit
// keeping its shape, at the bottom-left, its last column and row stretched
// over the rest so that filtering at its edges sees only itself.
std::vector<Pixels> CellLevels(const unsigned char* rgba, int width, int height, int& w, int& h) {
    constexpr int kCell = TextureCache::kAtlasCell;
    // Capped at 1 so that small pictures are not enlarged. A 300x200 picture gets 256 / 300 =
    // 0.853 and becomes 256x171.
    const float fit = std::min(1.0f, static_cast<float>(kCell) / static_cast<float>(std::max(width, height)));
    // The lower bound matters for very long pictures: 1000x1 would round to a height of 0.
    w = std::clamp(static_cast<int>(std::lround(static_cast<float>(width) * fit)), 1, kCell);
    h = std::clamp(static_cast<int>(std::lround(static_cast<float>(height) * fit)), 1, kCell);
    const Pixels picture = Shrink(rgba, width, height, w, h);
    std::vector<Pixels> levels(1);
    // Valid only until the push_back below, which may move the vector's contents; nothing uses it
    // after that.
    Pixels& level = levels[0];
    level = {kCell, kCell, std::vector<unsigned char>(static_cast<std::size_t>(kCell) * kCell * 4)};
    const std::size_t cellRow = static_cast<std::size_t>(kCell) * 4, pictureRow = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < kCell; ++y) {
        unsigned char* row = level.rgba.data() + static_cast<std::size_t>(y) * cellRow;
        // Rows above the picture repeat the row just below them. This relies on y going upwards
        // and on h being at least 1, so that a finished row is there to copy.
        if (y >= h) {
            std::copy_n(row - cellRow, cellRow, row);
            continue;
        }
        std::copy_n(picture.rgba.data() + static_cast<std::size_t>(y) * pictureRow, pictureRow, row);
        for (std::size_t x = pictureRow; x < cellRow; x += 4) std::copy_n(row + pictureRow - 4, 4, row + x);
    }
    while (static_cast<int>(levels.size()) < kCellLevels) levels.push_back(HalfSize(levels.back()));
    return levels;
}
} // namespace

// A picture decoded and made ready for GL, off the GL thread.
struct TextureCache::Prepared {
    // While this is false only failure has a meaning, and Commit takes the placeholder path.
    bool decoded = false;
    bool atlas = false;
    int width = 0, height = 0; // of the picture (in its cell, for the atlas)
    std::vector<Pixels> levels;
    std::string failure;
};

// Makes no GL calls and writes only to out, so several threads may run it at once as long as each
// has its own out. The pixels are copied into the levels, so the caller may free rgba afterwards.
void TextureCache::Prepare(const std::string& resourceName, const unsigned char* rgba, int width, int height, Prepared& out) {
    out.decoded = true;
    out.atlas = InAtlasFolder(resourceName);
    if (out.atlas) {
        out.levels = CellLevels(rgba, width, height, out.width, out.height);
    } else {
        out.width = width;
        out.height = height;
        // Asks for mipmaps because Commit uploads these levels with smooth filtering.
        out.levels = PlainLevels(rgba, width, height, true);
    }
}

void TextureCache::PrepareFile(const std::string& resourceName, Prepared& out) const {
    int w = 0, h = 0, channels = 0;
    const std::filesystem::path file = FileFor(resourceName);
    // The last argument makes stb_image deliver four channels whatever the file holds; channels
    // only receives the file's own count and is not used.
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        out.failure = stbi_failure_reason() ? stbi_failure_reason() : "unknown error";
        return;
    }
    Prepare(resourceName, pixels, w, h, out);
    stbi_image_free(pixels);
}

void TextureCache::Preload(const std::vector<std::string>& resourceNames) {
    std::vector<std::string> todo;
    // Keeps the first mention of each name, since Commit appends an entry without looking for an
    // older one. The empty name is the built-in white texture and has no file.
    for (const std::string& name : resourceNames)
        if (!name.empty() && !_byName.contains(name) && !Resources::HasLoader(name) &&
            std::find(todo.begin(), todo.end(), name) == todo.end())
            todo.push_back(name);
    if (todo.empty()) return;
    std::vector<Prepared> prepared(todo.size());
    // Each next++ gives an index to exactly one thread, which then writes only prepared[i]. The
    // vector has its full size already, so its elements stay put and need no lock.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < todo.size(); i = next++) PrepareFile(todo[i], prepared[i]);
    };
#ifdef __EMSCRIPTEN__
    work(); // no threads in the page
#else
    const unsigned helpers = std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()), std::min<unsigned>(8, static_cast<unsigned>(todo.size()))) - 1;
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (unsigned t = 0; t < helpers; ++t) threads.emplace_back(work);
    work();
    // The results may only be read once every helper has ended.
    for (std::thread& t : threads) t.join();
#endif
    for (std::size_t i = 0; i < todo.size(); ++i) Commit(todo[i], prepared[i]);
}

TextureCache::TextureCache() : _id(g_nextCacheId++) {}
// Deletes no GL textures, as that needs a current context: call Release first.
TextureCache::~TextureCache() = default;

unsigned TextureCache::Upload(const unsigned char* rgba, int width, int height, bool smooth, bool repeat) {
    return UploadLevels(PlainLevels(rgba, width, height, smooth), smooth, repeat);
}

unsigned TextureCache::UploadLevels(const std::vector<Pixels>& levels, bool smooth, bool repeat) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Rows are tightly packed. With an alignment of 8 left by other code, GL would read the 4-byte
    // row of a one pixel wide level as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (std::size_t k = 0; k < levels.size(); ++k)
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(k), GL_RGBA8, levels[k].width, levels[k].height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     levels[k].rgba.data());
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (smooth) {
        if (levels.size() == 1) glGenerateMipmap(GL_TEXTURE_2D); // not a square power of two
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        // The default minifying filter expects mipmaps, and a texture without them would be
        // incomplete; GL_NEAREST makes level 0 enough.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return t;
}

void TextureCache::EnsureBuiltIns() {
    // Done on first use because the constructor may run before there is a GL context. Release
    // empties _textures, so the next use builds them again.
    if (!_textures.empty()) return;
    const unsigned char white[4] = {255, 255, 255, 255};
    // Has to be the first entry: the empty name is mapped to slot 0 below.
    _textures.push_back({Upload(white, 1, 1, false, true), 1, 1, false, false, std::string()});
    _byName.emplace(std::string(), 0);
    unsigned char checker[8 * 8 * 4];
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            unsigned char* p = checker + (y * 8 + x) * 4;
            // Squares of 2x2 pixels: (0,0) gives 0 and is magenta, (2,0) gives 1 and is black,
            // (2,2) gives 2 and is magenta again.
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
    // Names that failed are found here as well, so a missing file is tried and logged once and
    // keeps its placeholder until Release.
    if (auto it = _byName.find(resourceName); it != _byName.end()) return it->second;
    Prepared prepared;
    if (Resources::HasLoader(resourceName)) {
        if (PngPicture* registered = LoadRegistered(resourceName)) {
            Prepare(resourceName, registered->Rgba.data(), registered->Width, registered->Height, prepared);
            // Only after Prepare, which has copied the pixels out of the registered picture.
            Resources::Unload(resourceName); // the GL texture is what stays
        } else {
            prepared.failure = "it no longer decodes";
        }
    } else {
        PrepareFile(resourceName, prepared);
    }
    return Commit(resourceName, prepared);
}

int TextureCache::Commit(const std::string& resourceName, const Prepared& prepared) {
    EnsureBuiltIns();
    TextureInfo info;
    info.name = resourceName;
    if (prepared.decoded && prepared.atlas) {
        AddToAtlas(prepared, info);
    } else if (prepared.decoded) {
        info.id = UploadLevels(prepared.levels, true, true);
        info.width = prepared.width;
        info.height = prepared.height;
        // Four bytes a pixel times 4/3 for the mipmap chain. A 256x256 picture counts 65536 * 16 /
        // 3 = 349525 bytes; its levels add up to 349524.
        _plainBytes += static_cast<std::size_t>(info.width) * static_cast<std::size_t>(info.height) * 16 / 3; // with its mipmaps
    } else {
        Log::Warn("texture '{}' not loaded from {}: {}; drawing a placeholder", resourceName, FileFor(resourceName).string(),
                  prepared.failure);
        // Every failed name shares this one texture, so Release must not delete it once per entry.
        info.id = _placeholder;
        info.width = info.height = 8;
        info.placeholder = true;
        ++_missing;
    }
    const int slot = static_cast<int>(_textures.size());
    // May move the entries, so a reference from Get must not be kept across a call that adds a
    // texture; keep the slot instead.
    _textures.push_back(std::move(info));
    _byName.emplace(resourceName, slot);
    return slot;
}

void TextureCache::SetAtlasFolders(std::vector<std::string> prefixes) { g_atlasFolders = std::move(prefixes); }

bool TextureCache::InAtlasFolder(const std::string& resourceName) {
    // A plain comparison of characters: end a prefix with a slash, or "Textures/Next" also takes
    // in "Textures/NextOther/X". An empty prefix matches every name.
    for (const std::string& prefix : g_atlasFolders)
        if (resourceName.starts_with(prefix)) return true;
    return false;
}

void TextureCache::AddToAtlas(const Prepared& prepared, TextureInfo& info) {
    constexpr int kCell = kAtlasCell, kPerRow = kAtlasSide / kAtlasCell;
    // Only the last page can have room, because cells are not given back one by one.
    if (_pages.empty() || _pages.back().cells == kPerRow * kPerRow) {
        AtlasPage page;
        glGenTextures(1, &page.id);
        glBindTexture(GL_TEXTURE_2D, page.id);
        glTexStorage2D(GL_TEXTURE_2D, kCellLevels, GL_RGBA8, kAtlasSide, kAtlasSide);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // At level 8 the page is 8x8 and each cell a single pixel. Any smaller level would mix
        // neighbouring cells.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kCellLevels - 1);
        _pages.push_back(page);
    }
    AtlasPage& page = _pages.back();
    const int cell = page.cells++;
    // With 8 cells in a row, cell 10 is column 2 of row 1 and starts at (512, 256).
    const int cellX = (cell % kPerRow) * kCell, cellY = (cell / kPerRow) * kCell;
    glBindTexture(GL_TEXTURE_2D, page.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int k = 0; k < kCellLevels; ++k) {
        const Pixels& level = prepared.levels[static_cast<std::size_t>(k)];
        // The cell's origin halves with each level: at k = 3 cell 10 starts at (64, 32) and is
        // 32x32. Cell origins are multiples of 256, so the shifts are exact down to level 8.
        glTexSubImage2D(GL_TEXTURE_2D, k, cellX >> k, cellY >> k, level.width, level.height, GL_RGBA, GL_UNSIGNED_BYTE, level.rgba.data());
    }
    const int w = prepared.width, h = prepared.height;
    info.id = page.id;
    info.width = w;
    info.height = h;
    info.inAtlas = true;
    // Half a texel in from the picture's edges: bilinear filtering stays inside.
    const float side = static_cast<float>(kAtlasSide);
    // A 100x50 picture in cell 10 runs from (512.5, 256.5) / 2048 to (611.5, 305.5) / 2048.
    info.uvMin = Vec2(static_cast<float>(cellX) + 0.5f, static_cast<float>(cellY) + 0.5f) / side;
    info.uvMax = Vec2(static_cast<float>(cellX + w) - 0.5f, static_cast<float>(cellY + h) - 0.5f) / side;
}

std::size_t TextureCache::Bytes() const {
    std::size_t page = 0;
    // A page's storage is allocated whole, so it counts in full from its first cell: 2048 down to
    // 8 pixels a side is 22369536 bytes.
    for (int side = kAtlasSide, k = 0; k < kCellLevels; ++k, side /= 2) page += static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4;
    return _plainBytes + _pages.size() * page;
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
            // Falls from the centre to 0 at the inscribed circle; the corners, farther out than 1,
            // are clamped to 0. Squared below, it fades softly: pixel (15, 15) has d = 0.044 and
            // gets alpha 233.
            const float a = std::clamp(1 - d, 0.0f, 1.0f);
            unsigned char* p = px.data() + (y * n + x) * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<unsigned char>(std::lround(a * a * 255));
        }
    _dot = static_cast<int>(_textures.size());
    _textures.push_back({Upload(px.data(), n, n, true, false), n, n, false, false, "<dot>"});
    return _dot;
}

void TextureCache::Release() {
    // The placeholder and the atlas pages are shared by several entries, so they are left out here
    // and deleted once each below.
    for (const TextureInfo& t : _textures)
        if (t.id && t.id != _placeholder && !t.inAtlas) glDeleteTextures(1, &t.id);
    if (_placeholder) glDeleteTextures(1, &_placeholder);
    _placeholder = 0;
    for (const AtlasPage& page : _pages) glDeleteTextures(1, &page.id);
    _pages.clear();
    _plainBytes = 0;
    _textures.clear();
    _byName.clear();
    _dot = -1;
    _missing = 0;
    _id = g_nextCacheId++; // slots handed out before mean nothing now
}

} // namespace arena
