// Which characters the game's font files can draw, read from their character maps.
#include <fstream>
#include <iterator>
#include <vector>

#include <stb_truetype.h>

#include "platform/render/GameFonts.h"

namespace arena::GameFonts {

namespace {

// stb_truetype's info keeps a pointer into data, so the bytes must stay put while glyphs are
// looked up.
struct FontFile {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool ok = false;

    explicit FontFile(const char* path) {
        std::ifstream in(path, std::ios::binary);
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // A file that can't be opened also reads as empty, leaving ok false.
        if (data.empty()) return;
        const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
        ok = offset >= 0 && stbtt_InitFont(&info, data.data(), offset) != 0;
    }
    // Glyph 0 is the font's "missing character" shape, so it counts as not having one.
    bool Has(unsigned c) const { return ok && stbtt_FindGlyphIndex(&info, static_cast<int>(c)) != 0; }
};

} // namespace

// The static fonts load once and stay in memory until exit.
bool CanDraw(unsigned codepoint) {
    static const FontFile latin(kLatinFile);
    static const FontFile cjk(kCjkFile);
    if (!latin.ok && !cjk.ok) return codepoint >= 0x20 && codepoint < 0x7F;
    return latin.Has(codepoint) || cjk.Has(codepoint);
}

} // namespace arena::GameFonts
