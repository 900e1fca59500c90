/*
 * Pointer clicks and calls from code both raise OnClick through Press.
 */
#include "platform/ui/Button.h"

namespace arena {

void Button::Press() {
    if (IsInteractable()) OnClick.Raise();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    NotifyClicked();
    // Press tests IsInteractable again, so a button disabled during NotifyClicked raises nothing.
    Press();
}

} // namespace arena
