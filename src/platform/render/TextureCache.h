#pragma once
// GL textures loaded from PNG files of the assets folder by resource name
// ("Textures/Nextbots/X" -> <assets>/Textures/Nextbots/X.png), each loaded
// once. A PngPicture registered with Resources under the name (a picture from
// another folder) is used instead of the file. A file that is missing or does not decode gets the shared magenta and
// black checker placeholder and one warning in the log. Needs a current GL
// context for everything but the constructor.
//
// Pictures of the atlas folders (SetAtlasFolders: nextbot faces, interface
// icons) share pages of one picture atlas instead, a cell of 256x256 each
// (larger pictures scaled down to fit, smaller ones kept at their size), so
// that everything drawn from them merges into one call per page. A page holds
// 64 cells with their mipmaps made per cell, so that no cell bleeds into the
// next at any distance. Their TextureInfo gives the cell's uv rectangle; a
// drawer of such a texture must map its uv into it (pictures, particles and
// the interface do; meshes do not and should not use these folders).
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/Math.h"

namespace arena {

// RGBA8 pixels, bottom row first.
struct TexturePixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

struct TextureInfo {
    unsigned id = 0;
    int width = 0;
    int height = 0;
    bool placeholder = false;
    bool inAtlas = false;
    std::string name;
    // Where the picture lies in the texture (bottom-left to top-right).
    Vec2 uvMin{0};
    Vec2 uvMax{1};
};

class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Unique per cache, so that slots remembered elsewhere can be checked.
    std::uint32_t Id() const { return _id; }

    // Slot of the named texture, loading it on first use. Empty name: white.
    int Acquire(const std::string& resourceName);
    // Loads the named textures not loaded yet in one go, their files decoded
    // (and their mipmaps made) on several threads; the slots are those that
    // Acquire in this order would give. Pictures registered with Resources
    // are left to Acquire.
    void Preload(const std::vector<std::string>& resourceNames);
    const TextureInfo& Get(int slot) const { return _textures[static_cast<std::size_t>(slot)]; }
    std::size_t Count() const { return _textures.size(); }
    // Names that fell back to the placeholder so far.
    int MissingCount() const { return _missing; }

    // Slot 0: 1x1 white. The soft round dot for particles.
    int White() { return Acquire(std::string()); }
    int Dot();

    std::filesystem::path FileFor(const std::string& resourceName) const;

    static constexpr int kAtlasCell = 256;  // pixels, square
    static constexpr int kAtlasSide = 2048; // pixels of a page, square
    // Resource name prefixes ("Textures/Nextbots/") whose pictures go in the
    // atlas, for every cache of the process; names acquired before keep their place.
    static void SetAtlasFolders(std::vector<std::string> prefixes);
    static bool InAtlasFolder(const std::string& resourceName);
    std::size_t AtlasPages() const { return _pages.size(); }
    // GPU memory of every texture held, mipmaps included.
    std::size_t Bytes() const;

    // Deletes every GL texture (with the context still current).
    void Release();

    // Makes a texture from RGBA8 pixels given top row first.
    static unsigned Upload(const unsigned char* rgba, int width, int height, bool smooth, bool repeat);

private:
    struct Prepared;
    static void Prepare(const std::string& resourceName, const unsigned char* rgba, int width, int height, Prepared& out);
    void PrepareFile(const std::string& resourceName, Prepared& out) const; // safe on any thread
    int Commit(const std::string& resourceName, const Prepared& prepared);
    static unsigned UploadLevels(const std::vector<TexturePixels>& levels, bool smooth, bool repeat);
    void EnsureBuiltIns();
    void AddToAtlas(const Prepared& prepared, TextureInfo& info);

    std::uint32_t _id;
    std::vector<TextureInfo> _textures;
    std::unordered_map<std::string, int> _byName;
    unsigned _placeholder = 0;
    int _dot = -1;
    int _missing = 0;
    struct AtlasPage {
        unsigned id = 0;
        int cells = 0; // used, filled row by row from the bottom-left
    };
    std::vector<AtlasPage> _pages;
    std::size_t _plainBytes = 0; // of the textures outside the atlas
};

} // namespace arena
