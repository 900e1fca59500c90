#pragma once
// Keeps at most one of its Toggles on (and, unless AllowSwitchOff, exactly
// one once any was on). Toggles join with Toggle::SetGroup.
#include <vector>

#include "platform/core/Component.h"

namespace arena {

class Toggle;

class ToggleGroup final : public Component {
public:
    // Default false: one toggle stays on.
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }

    bool AnyTogglesOn() const;
    // The first toggle that is on, or nullptr.
    Toggle* ActiveToggle() const;
    // When none is on and switching off is not allowed, switches the first
    // registered toggle on (also done on the group's first frame).
    void EnsureValidState();
    // Switches every toggle off, whatever AllowSwitchOff says.
    void SetAllTogglesOff(bool notify = true);

    const std::vector<Toggle*>& Toggles() const { return _toggles; }

    void OnFirstFrame() override { EnsureValidState(); }

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyOn(Toggle* on, bool notify);
    bool AnyOtherOn(const Toggle* except) const;

    std::vector<Toggle*> _toggles; // enabled members; they unregister when disabled
    bool _allowSwitchOff = false;
};

} // namespace arena
