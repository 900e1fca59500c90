/*
 * Keeps enabled tints in the render registry's list and tells whether a filter would change the
 * picture.
 */
#include "platform/render/ScreenTint.h"

namespace arena {

bool ScreenTint::IsNeutral() const {
    return _filter.a <= 0 || (_filter.r >= 1 && _filter.g >= 1 && _filter.b >= 1);
}

void ScreenTint::OnEnabled() { RenderRegistry::Get().tints.Add(this); }
void ScreenTint::OnDisabled() { RenderRegistry::Get().tints.Remove(this); }

} // namespace arena
