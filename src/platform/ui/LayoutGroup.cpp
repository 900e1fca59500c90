/*
 * Measures and places children along a main axis, with index 0 for x and 1 for y.
 * PreferredMainSize adds up what ChildSize reports, and Arrange uses the same sizes to find the
 * free space and then walk a cursor through the siblings. Measuring recurses into nested groups
 * that fit their content, and only Arrange writes to the children.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace arena {

using ui::detail::TouchLayout;

void LayoutGroup::SetPadding(const Padding& p) {
    _padding = {std::max(p.left, 0.0f), std::max(p.right, 0.0f), std::max(p.top, 0.0f), std::max(p.bottom, 0.0f)};
    TouchLayout();
}
void LayoutGroup::SetSpacing(float s) {
    _spacing = std::clamp(s, 0.0f, 10000.0f);
    TouchLayout();
}
void LayoutGroup::SetChildAlignment(Alignment a) {
    _alignment = a;
    TouchLayout();
}
void LayoutGroup::SetControlChildSize(bool width, bool height) {
    _controlWidth = width;
    _controlHeight = height;
    TouchLayout();
}
void LayoutGroup::SetFitContent(bool fit) {
    _fitContent = fit;
    TouchLayout();
}

void LayoutGroup::OnCreated() { ui::detail::RequireRect(*this); }
void LayoutGroup::OnEnabled() { ui::detail::PartChanged(*this); }
void LayoutGroup::OnDisabled() { ui::detail::PartChanged(*this); }

// Shared by measuring and placing, so a skipped child takes neither room nor spacing.
bool LayoutGroup::Participates(const RectTransform& child) {
    if (!child.Owner()->ActiveInHierarchy()) return false;
    const LayoutElement* e = child.GetLayoutElement();
    return !(e && e->IgnoreLayout());
}

Vec2 LayoutGroup::ChildSize(const RectTransform& child, const Rect& inner) const {
    const Rect own = child.ComputeRect(inner);
    Vec2 size = own.Size();
    // A nested group that fits its content is measured from its children instead of its current
    // rect, so the outer group need not wait for it to be resized. A LayoutElement preference is
    // applied afterwards and wins.
    if (const LayoutGroup* g = child.GetLayoutGroup(); g && g->_fitContent) {
        const int axis = g->_axis == LayoutAxis::Vertical ? 1 : 0;
        size[axis] = g->PreferredMainSize(child, own);
    }
    if (const LayoutElement* e = child.GetLayoutElement()) {
        if (_controlWidth && e->PreferredWidth() >= 0) size.x = e->PreferredWidth();
        if (_controlHeight && e->PreferredHeight() >= 0) size.y = e->PreferredHeight();
    }
    return size;
}

namespace {
Rect Inner(const Rect& r, const Padding& p) {
    Rect inner{r.min + Vec2(p.left, p.bottom), r.max - Vec2(p.right, p.top)};
    // Padding wider than the rect would turn it inside out; this collapses it to zero size
    // instead. Width 10 with 8 on both sides gives x from 8 to 8.
    inner.max = glm::max(inner.max, inner.min);
    return inner;
}
} // namespace

float LayoutGroup::PreferredMainSize(const RectTransform& self, const Rect& ownRect) const {
    const Rect inner = Inner(ownRect, _padding);
    const int axis = _axis == LayoutAxis::Vertical ? 1 : 0;
    float total = 0;
    int count = 0;
    for (const Transform* ct : self.GetTransform().Children()) {
        const RectTransform* c = RectTransform::Of(ct->Owner());
        if (!c || !Participates(*c)) continue;
        total += ChildSize(*c, inner)[axis];
        ++count;
    }
    // Spacing lies between neighbours only: three children of 100 with spacing 10 and padding 5 at
    // both ends need 300 + 20 + 10 = 330.
    if (count > 1) total += _spacing * static_cast<float>(count - 1);
    return total + (axis == 1 ? _padding.top + _padding.bottom : _padding.left + _padding.right);
}

void LayoutGroup::Arrange(const RectTransform& self, const Rect& rect) const {
    const Rect inner = Inner(rect, _padding);
    const bool vertical = _axis == LayoutAxis::Vertical;
    const int main = vertical ? 1 : 0;
    const int cross = 1 - main;
    const bool controlCross = vertical ? _controlWidth : _controlHeight;
    const Vec2 align = AlignmentFactor(_alignment);

    // Padding is taken off again because inner already excludes it. The free space is negative
    // when the children overflow.
    const float content = PreferredMainSize(self, rect) - (vertical ? _padding.top + _padding.bottom : _padding.left + _padding.right);
    const float free = inner.Size()[main] - content;
    // Vertical lists run downwards from the top, rows to the right from the left.
    float cursor = vertical ? inner.max.y - (1 - align.y) * free : inner.min.x + align.x * free;
    const Vec2 anchor(0, 1); // children hang from the group's top-left corner
    const Vec2 anchorPoint(rect.min.x, rect.max.y);

    // Example for a column with inner y from 0 to 200, two children of height 50, spacing 10 and
    // align.y 0.5: content is 110, free is 90, and the cursor starts at 155. The children cover
    // 105 to 155 and 45 to 95, leaving 45 above and below.
    for (const Transform* ct : self.GetTransform().Children()) {
        RectTransform* c = RectTransform::Of(ct->Owner());
        if (!c || !Participates(*c)) continue;
        Vec2 size = ChildSize(*c, inner);
        // Stretching replaces the cross size only; the main size must stay as measured or the
        // cursor would drift from the computed content.
        if (controlCross) size[cross] = inner.Size()[cross];
        Vec2 min;
        if (vertical) {
            min.y = cursor - size.y;
            min.x = controlCross ? inner.min.x : inner.min.x + (inner.Width() - size.x) * align.x;
            cursor -= size.y + _spacing;
        } else {
            min.x = cursor;
            min.y = controlCross ? inner.min.y : inner.min.y + (inner.Height() - size.y) * align.y;
            cursor += size.x + _spacing;
        }
        // Positions are stored for the pivot, relative to the group's top-left corner, so y is
        // usually negative. With the corner at (0, 200), min (0, 105), size (80, 50) and a central
        // pivot, the pivot is at (40, 130) and the stored position is (40, -70).
        const Vec2 pivotPos = min + size * c->_pivot;
        c->_anchorMin = anchor;
        c->_anchorMax = anchor;
        c->_sizeDelta = size;
        c->_anchoredPosition = pivotPos - anchorPoint;
    }
}

} // namespace arena
