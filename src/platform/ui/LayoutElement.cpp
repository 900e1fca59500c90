/*
 * Stores a widget's size wishes for LayoutGroup to read, and signals a layout change after each
 * setter call.
 */
#include "platform/ui/LayoutElement.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace arena {

namespace {
// Folds every negative into -1, the "not set" mark, while 0 stays a real preference; large values
// stop at 100000.
float ClampPreference(float v) { return v < 0 ? -1.0f : std::min(v, 100000.0f); }
} // namespace

void LayoutElement::SetPreferredWidth(float w) {
    _preferredWidth = ClampPreference(w);
    ui::detail::TouchLayout();
}
void LayoutElement::SetPreferredHeight(float h) {
    _preferredHeight = ClampPreference(h);
    ui::detail::TouchLayout();
}
void LayoutElement::SetIgnoreLayout(bool ignore) {
    _ignoreLayout = ignore;
    ui::detail::TouchLayout();
}

void LayoutElement::OnCreated() { ui::detail::RequireRect(*this); }
void LayoutElement::OnEnabled() { ui::detail::PartChanged(*this); }
void LayoutElement::OnDisabled() { ui::detail::PartChanged(*this); }

} // namespace arena
