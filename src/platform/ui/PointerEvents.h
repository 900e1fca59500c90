#pragma once
// Pointer (finger or mouse) events delivered to widgets by the UiEventSystem.
// A component takes an event by implementing the matching interface; the
// system looks for it on the hit widget's object first, then on each
// ancestor, and delivers to the first enabled component that implements it.
#include "platform/base/Math.h"

namespace arena {

class GameObject;
class UiEventSystem;

struct PointerEventData {
    int pointerId = 0;
    // Screen pixels, origin bottom-left.
    Vec2 position{0, 0};
    // Movement since this pointer's previous event, screen pixels.
    Vec2 delta{0, 0};
    // Where the pointer went down.
    Vec2 pressPosition{0, 0};
    // The widget hit when the pointer went down; valid during the call only.
    GameObject* pressTarget = nullptr;
    UiEventSystem* system = nullptr;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

// Sent to the handler found when the pointer went down, wherever it is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// Every move of a pressed pointer, to the handler found when it went down.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

// Down and up on the same handler without moving further than the system's
// ClickSlop from the press position in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

} // namespace arena
