/*
 * Computes the drawn colour on demand from own colour, tint and inherited group opacity, and
 * reports enabling and disabling through PartChanged.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace arena {

Color Graphic::EffectiveColor() const {
    Color c{_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a};
    // Group opacity scales alpha alone; the colour channels are not premultiplied.
    c.a *= CanvasGroup::AlphaAt(Owner());
    return c;
}

RectTransform* Graphic::GetRect() const { return RectTransform::Of(Owner()); }

void Graphic::OnCreated() { ui::detail::RequireRect(*this); }
void Graphic::OnEnabled() { ui::detail::PartChanged(*this); }
void Graphic::OnDisabled() { ui::detail::PartChanged(*this); }

} // namespace arena
