/*
 * Collects the characters labels need, rasterises them into one texture and lays out text against
 * it. Want only marks the atlas dirty; Update then rebuilds everything and raises the version.
 * Layout reads the atlas of the last Update, so the usual order is Want, Update, Layout.
 */
#include "platform/render/LabelFont.h"

#include <algorithm>

#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "platform/render/GameFonts.h"
#include "platform/render/TextureCache.h"

namespace arena {

LabelFont::LabelFont(float pixelSize)
    : _pixelSize(std::clamp(pixelSize, 8.0f, 128.0f)), _wanted(std::make_unique<ImFontGlyphRangesBuilder>()) {
    _wanted->AddRanges(ImFontAtlas().GetGlyphRangesDefault());
}

// Defined here because the unique_ptr members need the complete ImGui types, which the header only
// declares.
LabelFont::~LabelFont() = default;

bool LabelFont::Want(const std::string& utf8) {
    bool added = false;
    const char* p = utf8.c_str();
    const char* end = p + utf8.size();
    while (p < end) {
        unsigned c = 0;
        const int n = ImTextCharFromUtf8(&c, p, end);
        if (n <= 0) break;
        p += n;
        if (c == 0 || c > IM_UNICODE_CODEPOINT_MAX) continue;
        if (!_wanted->GetBit(c)) {
            _wanted->SetBit(c);
            added = true;
        }
    }
    if (added) _dirty = true;
    return added;
}

void LabelFont::Update() {
    if (!_dirty) return;
    _dirty = false;
    ImVector<ImWchar> ranges;
    _wanted->BuildRanges(&ranges);
    auto atlas = std::make_unique<ImFontAtlas>();
    _font = GameFonts::AddFont(*atlas, _pixelSize, ranges.Data);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas->GetTexDataAsRGBA32(&pixels, &w, &h); // builds while `ranges` lives
    // Uploaded as given (top row at v = 0); Layout hands out v accordingly.
    if (_texture) glDeleteTextures(1, &_texture);
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    _texture = t;
    _width = w;
    _height = h;
    // Frees only the pixel copy, which GL now has; the glyph metrics stay for Layout. It must
    // follow the upload, as `pixels` points into it.
    atlas->ClearTexData();
    _atlas = std::move(atlas);
    ++_version;
}

void LabelFont::Release() {
    if (_texture) glDeleteTextures(1, &_texture);
    _texture = 0;
    _dirty = true; // rebuilt with the next context
}

// Looks up without the fallback, so a character that Layout would draw as '?' counts as missing.
bool LabelFont::HasGlyph(unsigned codepoint) const {
    return _font && codepoint <= IM_UNICODE_CODEPOINT_MAX && _font->FindGlyphNoFallback(static_cast<ImWchar>(codepoint)) != nullptr;
}

float LabelFont::Layout(const std::string& utf8, std::vector<TextLabel3D::Glyph>& out) const {
    out.clear();
    if (!_font) return 0;
    const float inv = 1.0f / _font->FontSize;
    float pen = 0;
    const char* p = utf8.c_str();
    const char* end = p + utf8.size();
    while (p < end) {
        unsigned c = 0;
        const int n = ImTextCharFromUtf8(&c, p, end);
        if (n <= 0) break;
        p += n;
        if (c > IM_UNICODE_CODEPOINT_MAX) c = '?';
        const ImFontGlyph* g = _font->FindGlyph(static_cast<ImWchar>(c));
        if (!g) continue;
        // ImGui's y runs down from the line's top, the label's runs up, so the lower corner takes
        // Y1 and V1. At font size 40, Y0 = 10 and Y1 = 30 give heights 0.75 and 0.25. Invisible
        // glyphs such as spaces add no quad but still advance the pen.
        if (g->Visible)
            out.push_back({Vec2((pen + g->X0) * inv, 1 - g->Y1 * inv), Vec2((pen + g->X1) * inv, 1 - g->Y0 * inv),
                           Vec2(g->U0, g->V1), Vec2(g->U1, g->V0)});
        pen += g->AdvanceX;
    }
    return pen * inv;
}

} // namespace arena
