#pragma once
// GL textures loaded from PNG files of the assets folder by resource name
// ("Textures/Nextbots/X" -> <assets>/Textures/Nextbots/X.png), each loaded
// once. A PngPicture registered with Resources under the name (a picture from
// another folder) is used instead of the file. A file that is missing or does not decode gets the shared magenta and
// black checker placeholder and one warning in the log. Needs a current GL
// context for everything but the constructor.
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace arena {

struct TextureInfo {
    unsigned id = 0;
    int width = 0;
    int height = 0;
    bool placeholder = false;
    std::string name;
};

class TextureCache {
public:
    TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Unique per cache, so that slots remembered elsewhere can be checked.
    std::uint32_t Id() const { return _id; }

    // Slot of the named texture, loading it on first use. Empty name: white.
    int Acquire(const std::string& resourceName);
    const TextureInfo& Get(int slot) const { return _textures[static_cast<std::size_t>(slot)]; }
    std::size_t Count() const { return _textures.size(); }
    // Names that fell back to the placeholder so far.
    int MissingCount() const { return _missing; }

    // Slot 0: 1x1 white. The soft round dot for particles.
    int White() { return Acquire(std::string()); }
    int Dot();

    std::filesystem::path FileFor(const std::string& resourceName) const;

    // Deletes every GL texture (with the context still current).
    void Release();

    // Makes a texture from RGBA8 pixels given top row first.
    static unsigned Upload(const unsigned char* rgba, int width, int height, bool smooth, bool repeat);

private:
    void EnsureBuiltIns();

    std::uint32_t _id;
    std::vector<TextureInfo> _textures;
    std::unordered_map<std::string, int> _byName;
    unsigned _placeholder = 0;
    int _dot = -1;
    int _missing = 0;
};

} // namespace arena
