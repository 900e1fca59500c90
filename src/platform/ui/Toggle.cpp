/*
 * An on/off switch whose changes all go through Set, which asks the group first, then updates the
 * checkmark and raises the event. The toggle is registered with its group only while active and
 * enabled, so SetGroup, OnEnabled and OnDisabled keep that membership in step.
 */
#include "platform/ui/Toggle.h"

namespace arena {

void Toggle::SetGroup(ToggleGroup* group) {
    ToggleGroup* old = _group.Get();
    if (old == group) return;
    if (old) old->Unregister(this);
    _group = group;
    if (group && IsActiveAndEnabled()) {
        group->Register(this);
        // Joining a group with another toggle on: only one may stay on.
        if (_isOn && group->IsActiveAndEnabled()) group->NotifyOn(this, true);
    }
}

void Toggle::SetCheckmark(Graphic* g) {
    _checkmark = g;
    UpdateCheckmark();
}

void Toggle::UpdateCheckmark() {
    if (Graphic* g = _checkmark.Get()) g->SetEnabled(_isOn);
}

void Toggle::Set(bool on, bool notify) {
    if (on == _isOn) return;
    ToggleGroup* g = _group.Get();
    const bool grouped = g && g->IsActiveAndEnabled() && IsActiveAndEnabled();
    // Refuses to switch off the last toggle that is on: with A on and B off, clicking A leaves it
    // on and raises no event.
    if (grouped && !on && !g->AllowSwitchOff() && !g->AnyOtherOn(this)) return;
    _isOn = on;
    UpdateCheckmark();
    if (grouped && on) g->NotifyOn(this, notify);
    if (notify) OnValueChanged.Raise(_isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    NotifyClicked();
    SetIsOn(!_isOn);
}

void Toggle::OnEnabled() {
    if (ToggleGroup* g = _group.Get()) g->Register(this);
    UpdateCheckmark();
}

void Toggle::OnDisabled() {
    Selectable::OnDisabled();
    if (ToggleGroup* g = _group.Get()) g->Unregister(this);
}

} // namespace arena
