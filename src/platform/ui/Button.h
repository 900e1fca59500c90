#pragma once
// A push button: raises OnClick when clicked while interactable.
#include "platform/base/Event.h"
#include "platform/ui/Selectable.h"

namespace arena {

class Button final : public Selectable, public IPointerClickHandler {
public:
    Event<> OnClick;

    // Clicks from code (keyboard, tests); ignored when not interactable.
    void Press();
    void OnPointerClick(const PointerEventData& data) override;
};

} // namespace arena
