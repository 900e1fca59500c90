#pragma once
// A picture (or a plain colour) drawn over the widget's rect. A Filled image
// shows only a part of itself, given by the fill amount: a strip growing
// from one edge (Horizontal, Vertical) or a pie growing around the centre
// (Radial360). BuildShape gives the drawn polygon for the renderer.
#include <cstdint>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/UiTypes.h"

namespace arena {

enum class ImageType : std::uint8_t { Simple, Filled };
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };

// Where the fill starts. Horizontal: Left or Right; Vertical: Bottom or Top;
// Radial360: the edge the pie starts from.
enum class FillOrigin : std::uint8_t { Bottom, Right, Top, Left };

// What a widget draws: a quad (4 points, counter-clockwise from the
// bottom-left) or, when `fan` is set, a triangle fan around points[0] (a
// partial Radial360 fill: the centre, then up to 6 border points in fill
// order). uvs are picture coordinates 0..1, origin bottom-left. count 0
// draws nothing.
struct ImageShape {
    static constexpr int kMaxPoints = 7;
    int count = 0;
    bool fan = false;
    Vec2 points[kMaxPoints];
    Vec2 uvs[kMaxPoints];
};

class Image final : public Graphic {
public:
    Image() = default;
    explicit Image(std::string picture) : _picture(std::move(picture)) {}

    // Picture resource name ("Textures/UI/Bar"); empty draws the colour.
    const std::string& Picture() const { return _picture; }
    void SetPicture(std::string name) { _picture = std::move(name); }

    ImageType Type() const { return _type; }
    void SetType(ImageType t) { _type = t; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    // Default Left. Horizontal: Right, or else Left; Vertical: Top, or else
    // Bottom; Radial360: the edge the pie starts from.
    FillOrigin GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin o) { _fillOrigin = o; }
    // Radial360 only; default true.
    bool FillClockwise() const { return _clockwise; }
    void SetFillClockwise(bool cw) { _clockwise = cw; }
    // 0 to 1, clamped; used by Filled images. Default 1.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

    // The drawn shape inside `rect` (any coordinates: canvas or screen).
    ImageShape BuildShape(const Rect& rect) const;

private:
    std::string _picture;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    FillOrigin _fillOrigin = FillOrigin::Left;
    bool _clockwise = true;
    float _fillAmount = 1;
};

} // namespace arena
