/*
 * Holds the enabled toggles of a group in registration order and enforces the one-on rule by
 * calling back into Toggle::Set. Toggle calls NotifyOn after storing its own state, and each
 * toggle switched off there goes through the full Set path, with or without its event.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace arena {

void ToggleGroup::Register(Toggle* t) {
    if (std::find(_toggles.begin(), _toggles.end(), t) == _toggles.end()) _toggles.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    auto it = std::find(_toggles.begin(), _toggles.end(), t);
    if (it != _toggles.end()) _toggles.erase(it);
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : _toggles)
        if (t->IsOn()) return t;
    return nullptr;
}

bool ToggleGroup::AnyOtherOn(const Toggle* except) const {
    for (const Toggle* t : _toggles)
        if (t != except && t->IsOn()) return true;
    return false;
}

void ToggleGroup::NotifyOn(Toggle* on, bool notify) {
    // Index loop: a handler may enable or disable toggles of this group.
    for (std::size_t i = 0; i < _toggles.size(); ++i) {
        Toggle* t = _toggles[i];
        if (t != on && t->IsOn()) t->Set(false, notify);
    }
}

void ToggleGroup::EnsureValidState() {
    if (_allowSwitchOff || _toggles.empty() || AnyTogglesOn()) return;
    // SetIsOn raises the event, so listeners learn of the choice made here.
    _toggles.front()->SetIsOn(true);
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = _allowSwitchOff;
    // Set refuses to switch off the last toggle while this flag is false, so it is lifted for the
    // loop.
    _allowSwitchOff = true;
    for (std::size_t i = 0; i < _toggles.size(); ++i) _toggles[i]->Set(false, notify);
    _allowSwitchOff = allowed;
}

} // namespace arena
