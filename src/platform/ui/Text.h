#pragma once
// A text label: UTF-8 text drawn in its rect with a font size and an
// alignment. Measuring, wrapping and glyphs belong to the renderer; this
// widget holds the values and hits pointers on its rect.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/UiTypes.h"

namespace arena {

class Text final : public Graphic {
public:
    Text() = default;
    explicit Text(std::string text) : _text(std::move(text)) {}

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // Canvas units, 1 to 1000. Default 36.
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    // Default UpperLeft.
    Alignment GetAlignment() const { return _alignment; }
    void SetAlignment(Alignment a) { _alignment = a; }
    // Font resource name; empty is the default font.
    const std::string& Font() const { return _font; }
    void SetFont(std::string name) { _font = std::move(name); }
    // A line wider than the rect is drawn smaller until it fits. Default off.
    bool ShrinkToFit() const { return _shrinkToFit; }
    void SetShrinkToFit(bool on) { _shrinkToFit = on; }

private:
    std::string _text;
    std::string _font;
    float _fontSize = 36;
    Alignment _alignment = Alignment::UpperLeft;
    bool _shrinkToFit = false;
};

} // namespace arena
