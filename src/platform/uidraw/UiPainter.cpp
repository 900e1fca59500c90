/*
 * Turns widget shapes and text into Dear ImGui vertices, indices and text calls. Begin fixes the
 * scale and the starting state, the calls in between draw, and End takes back whatever clip or
 * texture is still pushed. Shape and Text go through UseTexture, which with SetClip compares
 * against the remembered state before touching the list. Each y is flipped on the way out, since
 * the list counts down from the top.
 */
#include "platform/uidraw/UiPainter.h"

#include <algorithm>
#include <cstdint>

#include <imgui.h>
#include <imgui_internal.h>

#include "platform/uidraw/UiGlyphs.h"

namespace arena {

namespace {

ImU32 ToU32(const Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

ImTextureID ToId(unsigned texture) { return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture)); }

} // namespace

void UiPainter::Begin(ImDrawList& list, Vec2 screen, Vec2 display, const ImFont* font, UiGlyphs* missing) {
    _list = &list;
    _font = font;
    _missing = missing;
    // At least one pixel each way, so the division below cannot be by zero.
    _screen = glm::max(screen, Vec2(1));
    _toDisplay = display / _screen;
    // Plain colour samples this white texel of the font atlas, so untextured shapes and text can
    // share a texture.
    const ImVec2 white = list._Data->TexUvWhitePixel;
    _whiteU = white.x;
    _whiteV = white.y;
    _texture = 0;
    _texturePushed = false;
    _clipOn = false;
}

void UiPainter::End() {
    if (!_list) return;
    // Leaves the list's clip and texture stacks as Begin found them, for whoever draws into the
    // list next.
    SetClip(false, Rect{});
    UseTexture(0);
    _list = nullptr;
}

void UiPainter::SetClip(bool on, const Rect& clip) {
    if (on == _clipOn && (!on || clip == _clip)) return;
    // The old clip is popped before a new one is pushed, so clips replace each other and at most
    // one of ours is on the stack. The flip swaps the edges: on a 600-pixel screen at scale 1, a
    // clip from y 100 to 200 becomes 400 to 500.
    if (_clipOn) _list->PopClipRect();
    _clipOn = on;
    _clip = clip;
    if (on)
        _list->PushClipRect(ImVec2(clip.min.x * _toDisplay.x, (_screen.y - clip.max.y) * _toDisplay.y),
                            ImVec2(clip.max.x * _toDisplay.x, (_screen.y - clip.min.y) * _toDisplay.y), true);
}

bool UiPainter::Visible(const Rect& r) const {
    Rect area{Vec2(0), _screen};
    if (_clipOn) area = area.Intersect(_clip);
    // Strict comparisons: a rect that only touches the edge of the area is not visible.
    return r.max.x > area.min.x && r.min.x < area.max.x && r.max.y > area.min.y && r.min.y < area.max.y;
}

void UiPainter::UseTexture(unsigned texture) {
    if (texture == _texture) return;
    if (_texturePushed) _list->PopTextureID();
    _texturePushed = texture != 0;
    if (_texturePushed) _list->PushTextureID(ToId(texture));
    _texture = texture;
}

void UiPainter::Shape(const ImageShape& shape, unsigned texture, const Color& color) {
    if (shape.count < 3) return;
    UseTexture(texture);
    const ImU32 col = ToU32(color);
    // A fan of n points has n - 2 triangles; a quad gives 0-1-2 and 0-2-3, six indices. The
    // reservation must match exactly what the loops below write.
    const int n = shape.count;
    // A quad is a fan of 4 as well.
    _list->PrimReserve((n - 2) * 3, n);
    // Read after PrimReserve, which may start a new vertex offset and reset this index to 0.
    const auto base = static_cast<ImDrawIdx>(_list->_VtxCurrentIdx);
    for (int i = 0; i < n; ++i) {
        const Vec2 p = shape.points[i];
        const ImVec2 pos(p.x * _toDisplay.x, (_screen.y - p.y) * _toDisplay.y);
        // Our pictures are uploaded bottom row first, so v already points up.
        const ImVec2 uv = texture ? ImVec2(shape.uvs[i].x, shape.uvs[i].y) : ImVec2(_whiteU, _whiteV);
        _list->PrimWriteVtx(pos, uv, col);
    }
    for (int i = 1; i + 1 < n; ++i) {
        _list->PrimWriteIdx(base);
        _list->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        _list->PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
}

// Measures one line in screen pixels, and is also where characters without a glyph are noticed and
// reported to the glyph set.
float UiPainter::LineWidth(const char* begin, const char* end, float scale) {
    float width = 0;
    for (const char* p = begin; p < end;) {
        unsigned c = 0;
        const int n = ImTextCharFromUtf8(&c, p, end);
        if (n <= 0) break;
        p += n;
        if (c == '\r') continue;
        const ImFontGlyph* g = c <= IM_UNICODE_CODEPOINT_MAX ? _font->FindGlyphNoFallback(static_cast<ImWchar>(c)) : nullptr;
        if (g) {
            width += g->AdvanceX;
        } else {
            if (_missing) _missing->AddCodepoint(c);
            width += _font->FallbackAdvanceX;
        }
    }
    return width * scale;
}

bool UiPainter::Text(const std::string& utf8, const Rect& rect, Alignment alignment, float pixelSize, const Color& color,
                     bool shrinkToFit) {
    if (!_font || utf8.empty() || pixelSize < 1) return false;
    const char* begin = utf8.data();
    const char* end = begin + utf8.size();
    int lines = 1;
    // Counting bytes is enough: in UTF-8 a '\n' byte is never part of a longer character.
    for (const char* p = begin; p < end; ++p) lines += *p == '\n' ? 1 : 0;
    const Vec2 f = AlignmentFactor(alignment);
    if (shrinkToFit && rect.Width() > 0) {
        float widest = 0;
        // With <= the empty line after a final '\n' is visited too, in step with the line count
        // above.
        for (const char* line = begin; line <= end;) {
            const char* lineEnd = line;
            while (lineEnd < end && *lineEnd != '\n') ++lineEnd;
            widest = std::max(widest, LineWidth(line, lineEnd, pixelSize / _font->FontSize));
            line = lineEnd + 1;
        }
        // Text is only ever made smaller: a widest line of 200 in a rect of 100 turns 20 pixels
        // into 10.
        if (widest > rect.Width()) pixelSize *= rect.Width() / widest;
        if (pixelSize < 1) return false;
    }
    const float scale = pixelSize / _font->FontSize;
    // The spare height is shared out by the alignment: a block of 40 in the middle of a rect from
    // y 0 to 100 has its top at 100 - 0.5 * 60 = 70.
    const float blockHeight = pixelSize * static_cast<float>(lines);
    // Top of the block in screen pixels (y up).
    const float top = rect.max.y - (1 - f.y) * (rect.Height() - blockHeight);
    if (!Visible(Rect{Vec2(-1e9f, top - blockHeight), Vec2(1e9f, top)})) return false;
    UseTexture(0); // the font atlas is the list's base texture
    const ImU32 col = ToU32(color);
    bool any = false;
    float lineTop = top;
    for (const char* line = begin; line <= end;) {
        const char* lineEnd = line;
        while (lineEnd < end && *lineEnd != '\n') ++lineEnd;
        const float width = LineWidth(line, lineEnd, scale);
        // A line wider than the rect makes the spare width negative, so it overhangs on the side
        // or sides the alignment leaves open.
        const float left = rect.min.x + f.x * (rect.Width() - width);
        if (width > 0 && Visible(Rect{Vec2(left, lineTop - pixelSize), Vec2(left + width, lineTop)})) {
            _list->AddText(_font, pixelSize * _toDisplay.y, ImVec2(left * _toDisplay.x, (_screen.y - lineTop) * _toDisplay.y), col, line, lineEnd);
            any = true;
        }
        lineTop -= pixelSize;
        line = lineEnd + 1;
    }
    return any;
}

} // namespace arena
