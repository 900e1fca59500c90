#pragma once
// A widget that reports its pointer's down, drag and up (wherever the
// pointer is released) as events: hold-to-act buttons and touch areas.
#include "platform/base/Event.h"
#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

namespace arena {

class PressArea final : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    Event<const PointerEventData&> OnDown;
    Event<const PointerEventData&> OnDragged;
    Event<const PointerEventData&> OnUp;

    void OnPointerDown(const PointerEventData& data) override { OnDown.Raise(data); }
    void OnDrag(const PointerEventData& data) override { OnDragged.Raise(data); }
    void OnPointerUp(const PointerEventData& data) override { OnUp.Raise(data); }
};

} // namespace arena
