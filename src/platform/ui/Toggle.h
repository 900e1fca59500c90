#pragma once
// An on/off switch. A click flips it; OnValueChanged reports each change. In
// an enabled ToggleGroup, switching one on switches the others off, and
// unless the group allows it the last one on cannot be switched off.
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/ToggleGroup.h"

namespace arena {

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    Event<bool> OnValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);
    // Shown (enabled) exactly while the toggle is on; optional.
    Graphic* Checkmark() const { return _checkmark.Get(); }
    void SetCheckmark(Graphic* g);

    void OnPointerClick(const PointerEventData& data) override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void UpdateCheckmark();

    Ref<ToggleGroup> _group;
    Ref<Graphic> _checkmark;
    bool _isOn = false;
};

} // namespace arena
