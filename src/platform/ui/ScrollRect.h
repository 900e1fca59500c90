#pragma once
// A scroll view: its content rect moves inside a viewport by drags, and
// always covers the viewport where it is large enough (clamped: no
// elasticity, no inertia). Content smaller than the viewport sits at its top
// (vertical) or left (horizontal).
//
// Normalized position: x 0 shows the content's left end, 1 its right end;
// y 0 its bottom, 1 its top.
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace arena {

class ScrollRect final : public Component, public IDragHandler {
public:
    Event<Vec2> OnValueChanged;

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content);
    // The visible area; by default the ScrollRect's own rect.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport);
    // Which axes scroll. Default both.
    bool Horizontal() const { return _horizontal; }
    bool Vertical() const { return _vertical; }
    void SetHorizontal(bool on) { _horizontal = on; }
    void SetVertical(bool on) { _vertical = on; }

    // Where there is nothing to scroll, x reads 0 and y reads 1.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);

    // Moves the content by a canvas-unit offset on the scrolling axes, then clamps.
    void ScrollBy(Vec2 canvasDelta);
    // Puts the content back inside the limits on the scrolling axes (after
    // its size changed).
    void ClampContent();

    void OnDrag(const PointerEventData& data) override;
    void OnCreated() override;

private:
    void SetAxis(int axis, float t);
    void Notify(Vec2 before);

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
};

} // namespace arena
