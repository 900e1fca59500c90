#pragma once
// Writes interface shapes and text into a Dear ImGui draw list. Positions
// come in screen pixels with the origin at the bottom-left (the widget
// layer's frame) and are mapped to ImGui's top-left display frame. Texture
// and clip changes are pushed only when they change, so runs of widgets with
// the same picture and mask merge into one draw command.
#include <string>

#include "platform/base/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTypes.h"

struct ImDrawList;
struct ImFont;

namespace arena {

class UiGlyphs;

class UiPainter {
public:
    // `screen`: the canvases' screen in pixels; `display`: ImGui's display
    // size for the same area. `font` may be nullptr (text is then skipped).
    void Begin(ImDrawList& list, Vec2 screen, Vec2 display, const ImFont* font, UiGlyphs* missing);
    void End();

    // Clipping for what follows (screen pixels); off when `on` is false.
    void SetClip(bool on, const Rect& clip);
    // Whether a screen rect can show anything inside the screen and the clip.
    bool Visible(const Rect& r) const;

    // An Image's shape in screen points; texture 0 draws the plain colour.
    void Shape(const ImageShape& shape, unsigned texture, const Color& color);
    // Lines split at '\n', each placed in `rect` by the alignment; no
    // wrapping. Characters without a glyph show '?' and are told to
    // `missing`. Returns false when nothing of it could be seen.
    bool Text(const std::string& utf8, const Rect& rect, Alignment alignment, float pixelSize, const Color& color,
              bool shrinkToFit = false);

private:
    float LineWidth(const char* begin, const char* end, float scale);
    void UseTexture(unsigned texture);

    ImDrawList* _list = nullptr;
    const ImFont* _font = nullptr;
    UiGlyphs* _missing = nullptr;
    Vec2 _screen{1, 1};
    Vec2 _toDisplay{1, 1};
    float _whiteU = 0, _whiteV = 0;
    unsigned _texture = 0;
    bool _texturePushed = false;
    bool _clipOn = false;
    Rect _clip;
};

} // namespace arena
