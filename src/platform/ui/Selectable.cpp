/*
 * Keeps a control's own interactable flag and pressed flag and shows them as the tint of a target
 * graphic. Pointer and setter calls change the flags, then RefreshState picks one colour: disabled
 * wins over pressed, pressed over normal. Apart from that, one handler shared by all controls is
 * told of clicks.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace arena {

namespace {
Selectable::ClickHandler g_clickHandler = nullptr;
} // namespace

void Selectable::SetClickHandler(ClickHandler handler) { g_clickHandler = handler; }
Selectable::ClickHandler Selectable::GetClickHandler() { return g_clickHandler; }
void Selectable::NotifyClicked() {
    if (g_clickHandler) g_clickHandler();
}

void Selectable::SetInteractable(bool interactable) {
    if (interactable == _interactable) return;
    _interactable = interactable;
    // Drops a press in progress, so the control does not come back looking pressed when it is made
    // interactable again; the later OnPointerUp then returns early.
    if (!interactable) _pressed = false;
    RefreshState();
}

bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(Owner());
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // The graphic being replaced goes back to white, or it would keep the tint of the last state.
    if (Graphic* old = _target.Get(); old && old != g) old->SetTint(Color{1, 1, 1, 1});
    _target = g;
    RefreshState();
}

void Selectable::SetColors(const ColorStates& c) {
    _colors = c;
    RefreshState();
}

void Selectable::RefreshState() {
    Graphic* g = _target.Get();
    if (!g || !Owner()) return;
    if (!_interactable || !CanvasGroup::InteractableAt(Owner())) g->SetTint(_colors.disabled);
    else if (_pressed) g->SetTint(_colors.pressed);
    else g->SetTint(_colors.normal);
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    RefreshState();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    if (!_pressed) return;
    _pressed = false;
    RefreshState();
}

void Selectable::OnCreated() {
    if (!_target.WasSet()) _target = GetComponent<Graphic>();
    RefreshState();
}

void Selectable::OnDisabled() {
    _pressed = false;
    RefreshState();
}

} // namespace arena
