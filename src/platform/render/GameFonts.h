#pragma once
// The game's fonts for Dear ImGui font atlases: DejaVu Sans Bold for Latin
// (and Greek, Cyrillic), WenQuanYi Micro Hei merged in for Chinese. An atlas
// holds Latin-1 plus exactly the characters of the texts given: a full CJK
// range would make a 2048x4096 atlas and a slow start.
#include <string>

#include <imgui.h>

namespace arena::GameFonts {

inline constexpr const char* kLatinFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kCjkFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Glyph ranges for Latin-1 plus every character of utf8Text.
void BuildRanges(const std::string& utf8Text, ImVector<ImWchar>& out);

// Adds the game's font at pixelSize (8 to 128) to `atlas`, covering `ranges`
// (which must live until the atlas is built). Falls back to ImGui's built-in
// font, with a warning, when the font files are missing.
ImFont* AddFont(ImFontAtlas& atlas, float pixelSize, const ImWchar* ranges);

// Whether one of the game's font files has a glyph for `codepoint` (read
// once, on the first call). Without the files: printable ASCII only.
bool CanDraw(unsigned codepoint);

} // namespace arena::GameFonts
