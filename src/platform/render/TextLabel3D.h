#pragma once
// World-space text (the humans' nicknames) in one colour, centred on its
// object's position plus an offset, turned to face the camera. Glyphs come
// from the RenderSystem's label font (DejaVu Sans Bold, CJK from WenQuanYi
// Micro Hei); characters the font atlas lacks are added the next time labels
// are drawn.
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/Billboard.h"
#include "platform/render/RenderList.h"

namespace arena {

class TextLabel3D : public RenderComponent {
public:
    TextLabel3D() = default;
    explicit TextLabel3D(std::string text, Color color = {1, 1, 1, 1}) : _text(std::move(text)), _color(color) {}

    // UTF-8 text, one line.
    const std::string& Text() const { return _text; }
    void SetText(const std::string& utf8);
    const Color& TextColor() const { return _color; }
    void SetTextColor(const Color& c) { _color = c; }
    // Height of a line in metres, 0.01 to 10.
    float Height() const { return _height; }
    void SetHeight(float metres);
    // World-space offset from the object's position, metres.
    const Vec3& Offset() const { return _offset; }
    void SetOffset(const Vec3& offset) { _offset = offset; }
    // Not drawn farther than this from the camera, metres (0: no limit).
    float MaxDistance() const { return _maxDistance; }
    void SetMaxDistance(float metres) { _maxDistance = metres < 0 ? 0 : metres; }
    // Hidden behind walls (true) or always on top (false).
    bool DepthTest() const { return _depthTest; }
    void SetDepthTest(bool on) { _depthTest = on; }
    Billboard Facing() const { return _facing; }
    void SetFacing(Billboard b) { _facing = b; }

    void OnEnabled() override;
    void OnDisabled() override;

    // One glyph of the laid-out text: a rectangle in label units (1 = line
    // height; x from the left edge of the text, y up from the bottom of the
    // line) and its place in the font atlas.
    struct Glyph {
        Vec2 min, max;
        Vec2 uvMin, uvMax;
    };

private:
    friend class RenderSystem;
    std::string _text;
    Color _color{1, 1, 1, 1};
    float _height = 0.35f;
    Vec3 _offset{0};
    float _maxDistance = 60;
    bool _depthTest = true;
    Billboard _facing = Billboard::Spherical;
    // Layout cache, rebuilt by the RenderSystem when the text or the font changes.
    std::uint32_t _textVersion = 1;
    mutable std::uint32_t _laidOutText = 0;
    mutable std::uint32_t _laidOutFont = 0;
    mutable std::vector<Glyph> _glyphs;
    mutable float _width = 0; // in label units
};

} // namespace arena
