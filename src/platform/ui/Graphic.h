#pragma once
// Base of the visible widgets (Image, Text): a colour, a tint that the
// controls' colour states write, and whether pointers can hit it. Pointers
// hit the widget's screen rect (its RectTransform), whatever it draws.
#include "platform/core/Component.h"
#include "platform/base/Math.h"

namespace arena {

class RectTransform;

class Graphic : public Component {
public:
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    // Multiplies the colour; written by a Selectable's colour states.
    const Color& Tint() const { return _tint; }
    void SetTint(const Color& c) { _tint = c; }
    // Whether pointers can hit this widget. Default true.
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }

    // Colour times tint, its alpha times the opacity of every enabled
    // CanvasGroup on this object and above.
    Color EffectiveColor() const;
    RectTransform* GetRect() const;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

protected:
    Graphic() = default;

private:
    Color _color{1, 1, 1, 1};
    Color _tint{1, 1, 1, 1};
    bool _raycastTarget = true;
};

} // namespace arena
