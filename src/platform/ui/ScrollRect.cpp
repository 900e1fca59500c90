/*
 * Scrolls a content rect inside a viewport rect by writing the content's anchored position. Drags
 * and the normalized setters both move the content, then run ClampContent to pull it back within
 * the limits, then Notify, which raises OnValueChanged if the normalized position differs from the
 * one read beforehand. Each step reads its rects through CanvasRect, so it sees the move made by
 * the step before.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace arena {

void ScrollRect::OnCreated() { ui::detail::RequireRect(*this); }

void ScrollRect::SetContent(RectTransform* content) { _content = content; }
void ScrollRect::SetViewport(RectTransform* viewport) { _viewport = viewport; }

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = _viewport.Get()) return v;
    return RectTransform::Of(Owner());
}

namespace {
// How far the content reaches beyond the viewport on an axis.
float Hidden(const Rect& content, const Rect& view, int axis) { return content.Size()[axis] - view.Size()[axis]; }
} // namespace

Vec2 ScrollRect::NormalizedPosition() const {
    const RectTransform* content = _content.Get();
    const RectTransform* view = Viewport();
    if (!content || !view) return Vec2(0, 1);
    const Rect c = content->CanvasRect(), v = view->CanvasRect();
    Vec2 n(0, 1);
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = Hidden(c, v, axis);
        // Content from -300 to 700 in a view from 0 to 400 hides 600 units, so the result is 300 /
        // 600 = 0.5. The test also keeps the division away from zero.
        if (hidden > 0) n[axis] = std::clamp((v.min[axis] - c.min[axis]) / hidden, 0.0f, 1.0f);
    }
    return n;
}

// Ignores the axis flags, so code can still position an axis that drags do not move.
void ScrollRect::SetAxis(int axis, float t) {
    RectTransform* content = _content.Get();
    const RectTransform* view = Viewport();
    if (!content || !view) return;
    const Rect c = content->CanvasRect(), v = view->CanvasRect();
    const float hidden = Hidden(c, v, axis);
    if (hidden <= 0) return; // nothing to scroll; ClampContent keeps it aligned
    // The inverse of NormalizedPosition: with 600 hidden and the view starting at 0, t 0.25 wants
    // the content to start at -150.
    const float wantedMin = v.min[axis] - std::clamp(t, 0.0f, 1.0f) * hidden;
    Vec2 p = content->AnchoredPosition();
    p[axis] += wantedMin - c.min[axis];
    content->SetAnchoredPosition(p);
}

void ScrollRect::Notify(Vec2 before) {
    const Vec2 after = NormalizedPosition();
    // Compared after clamping, so a move that ends at an equal position raises nothing.
    if (after != before) OnValueChanged.Raise(after);
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
    const Vec2 before = NormalizedPosition();
    SetAxis(0, n.x);
    SetAxis(1, n.y);
    ClampContent();
    Notify(before);
}
void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition(Vec2(x, NormalizedPosition().y)); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition(Vec2(NormalizedPosition().x, y)); }

void ScrollRect::ClampContent() {
    RectTransform* content = _content.Get();
    const RectTransform* view = Viewport();
    if (!content || !view) return;
    const Rect c = content->CanvasRect(), v = view->CanvasRect();
    Vec2 shift(0);
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? _horizontal : _vertical)) continue;
        if (Hidden(c, v, axis) <= 0) {
            // Too small to scroll: top-aligned (y) or left-aligned (x).
            shift[axis] = axis == 1 ? v.max.y - c.max.y : v.min.x - c.min.x;
        } else if (c.min[axis] > v.min[axis]) {
            // A gap at the low end: content starting at 30 in a view starting at 0 shifts by -30.
            // Content larger than the view cannot leave a gap at both ends, so one correction per
            // axis is enough.
            shift[axis] = v.min[axis] - c.min[axis];
        } else if (c.max[axis] < v.max[axis]) {
            shift[axis] = v.max[axis] - c.max[axis];
        }
    }
    if (shift != Vec2(0)) content->SetAnchoredPosition(content->AnchoredPosition() + shift);
}

void ScrollRect::ScrollBy(Vec2 canvasDelta) {
    RectTransform* content = _content.Get();
    if (!content) return;
    const Vec2 before = NormalizedPosition();
    if (!_horizontal) canvasDelta.x = 0;
    if (!_vertical) canvasDelta.y = 0;
    content->SetAnchoredPosition(content->AnchoredPosition() + canvasDelta);
    ClampContent();
    Notify(before);
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    const RectTransform* view = Viewport();
    if (!view || !_content) return;
    // The drag is in screen pixels and ScrollBy takes canvas units: at scale 2, 30 pixels move the
    // content by 15.
    ScrollBy(data.delta / view->GetScreenMap().scale);
}

} // namespace arena
