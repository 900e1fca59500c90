#pragma once
// The font atlas of the 3D text labels, grown on demand: it starts with
// Latin-1 and adds the characters of label texts as they appear. Needs a
// current GL context for Update and Release.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/TextLabel3D.h"

struct ImFontAtlas;
struct ImFont;
struct ImFontGlyphRangesBuilder;

namespace arena {

class LabelFont {
public:
    // Raster size of the glyphs in pixels (8 to 128).
    explicit LabelFont(float pixelSize = 40);
    ~LabelFont();
    LabelFont(const LabelFont&) = delete;
    LabelFont& operator=(const LabelFont&) = delete;

    // Notes the characters of a text; true when some were not in the atlas.
    bool Want(const std::string& utf8);
    // Rebuilds the atlas and its texture when characters were added.
    void Update();
    void Release();

    unsigned Texture() const { return _texture; }
    // Changes at every rebuild; layouts made with an older one are stale.
    std::uint32_t Version() const { return _version; }
    int AtlasWidth() const { return _width; }
    int AtlasHeight() const { return _height; }
    bool HasGlyph(unsigned codepoint) const;

    // Lays out one line in line-height units (see TextLabel3D::Glyph);
    // returns its width. Characters without a glyph show the fallback '?'.
    float Layout(const std::string& utf8, std::vector<TextLabel3D::Glyph>& out) const;

private:
    float _pixelSize;
    std::unique_ptr<ImFontAtlas> _atlas;
    std::unique_ptr<ImFontGlyphRangesBuilder> _wanted;
    ImFont* _font = nullptr;
    bool _dirty = true;
    unsigned _texture = 0;
    std::uint32_t _version = 0;
    int _width = 0, _height = 0;
};

} // namespace arena
