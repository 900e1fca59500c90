#pragma once
// The characters the interface's font atlas must hold: collected from the
// game's texts before the first frame (the configuration's names and titles,
// the Text widgets of the scene, shown or hidden) and grown by the renderer
// when it meets a character without a glyph. Latin-1 is always in the atlas
// (GameFonts), so only other characters matter, but any may be added.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace arena {

class Scene;

class UiGlyphs {
public:
    UiGlyphs();

    // Adds the characters of a UTF-8 text; returns how many were new.
    int Add(std::string_view utf8);
    // One character (a code point up to U+FFFF; larger ones are ignored).
    bool AddCodepoint(unsigned codepoint);
    // Every string value (not the keys) of a JSON document.
    int AddJsonStrings(const nlohmann::json& doc);
    // The same for a JSON file; -1 when it is missing or does not parse.
    int AddJsonFile(const std::filesystem::path& file);
    // The texts of every Text widget in the scene, inactive ones included.
    int AddSceneTexts(const Scene& scene);

    bool Contains(unsigned codepoint) const;
    // Every character added, each once, in the order added (for the atlas).
    const std::string& AllText() const { return _text; }
    std::size_t Count() const { return _count; }

    // Characters were added since MarkBuilt.
    bool Pending() const { return _pending; }
    void MarkBuilt() { _pending = false; }

private:
    std::vector<std::uint64_t> _bits;
    std::string _text;
    std::size_t _count = 0;
    bool _pending = false;
};

} // namespace arena
