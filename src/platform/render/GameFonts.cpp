/*
 * Turns text into glyph ranges and loads a font covering them into an ImGui atlas. BuildRanges
 * runs first and its vector goes to AddFont. A missing Latin file ends in ImGui's default font, a
 * missing CJK file only in a smaller character set.
 */
#include "platform/render/GameFonts.h"

#include <algorithm>
#include <filesystem>

#include "platform/base/Log.h"

namespace arena::GameFonts {

void BuildRanges(const std::string& utf8Text, ImVector<ImWchar>& out) {
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(ImFontAtlas().GetGlyphRangesDefault());
    builder.AddText(utf8Text.c_str(), utf8Text.c_str() + utf8Text.size());
    // The builder appends its pairs and the closing zero, so leftovers must go first.
    out.clear();
    builder.BuildRanges(&out);
}

ImFont* AddFont(ImFontAtlas& atlas, float pixelSize, const ImWchar* ranges) {
    pixelSize = std::clamp(pixelSize, 8.0f, 128.0f);
    std::error_code ec;
    if (!std::filesystem::exists(kLatinFile, ec)) {
        Log::Warn("font {} is missing (package fonts-dejavu-core); using the built-in font", kLatinFile);
        ImFontConfig cfg;
        cfg.SizePixels = pixelSize;
        return atlas.AddFontDefault(&cfg);
    }
    ImFontConfig latin;
    latin.OversampleH = 1; // keeps the atlas small; text is drawn near its raster size
    ImFont* font = atlas.AddFontFromFileTTF(kLatinFile, pixelSize, &latin, ranges);
    if (std::filesystem::exists(kCjkFile, ec)) {
        // Merged glyphs fill only the code points the first font lacks.
        ImFontConfig cjk;
        // Merging targets the font added just before, so this must follow the Latin one.
        cjk.MergeMode = true;
        cjk.OversampleH = 1;
        atlas.AddFontFromFileTTF(kCjkFile, pixelSize, &cjk, ranges);
    } else {
        Log::Warn("font {} is missing (package fonts-wqy-microhei); Chinese text shows as '?'", kCjkFile);
    }
    return font;
}

} // namespace arena::GameFonts
