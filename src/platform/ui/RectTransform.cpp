/*
 * Turns anchors, pivot, offset and size into cached rects in canvas units, and those into screen
 * pixels. Setters only store a value and bump a global epoch; a query then goes through
 * EnsureLayout, which lets the outermost canvas lay its tree out or computes the chain of parents
 * itself. Screen queries must do this first, because MapCached composes the scale maps from cached
 * rects without checking them.
 */
#include "platform/ui/RectTransform.h"

#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"

namespace arena {

namespace ui::detail {
namespace {
// One counter serves all trees, so a change under one canvas makes the layout of the others look
// old too.
std::uint64_t g_layoutEpoch = 1;
}
std::uint64_t LayoutEpoch() { return g_layoutEpoch; }
void TouchLayout() { ++g_layoutEpoch; }

void RequireRect(Component& c) {
    if (!RectTransform::Of(c.Owner())) c.Owner()->AddComponent<RectTransform>();
}
void PartChanged(Component& c) {
    // A part may be toggled while its object has no rect yet; OnEnabled of the rect catches up on
    // it later.
    if (RectTransform* rt = RectTransform::Of(c.Owner())) rt->RefreshParts();
}
} // namespace ui::detail

using ui::detail::TouchLayout;

namespace {
GameObject* ParentObject(const GameObject* go) {
    const Transform* p = go->GetTransform().Parent();
    return p ? p->Owner() : nullptr;
}
// The outermost enabled canvas at or above `go`: the one that lays the tree out.
Canvas* RootCanvasAbove(const GameObject* go) {
    Canvas* found = nullptr;
    for (const GameObject* g = go; g; g = ParentObject(g))
        if (RectTransform* rt = RectTransform::Of(g); rt && rt->OwnCanvas()) found = rt->OwnCanvas();
    return found;
}
} // namespace

// An exact type comparison is enough because the class is final. Null is accepted, so callers can
// pass the result of ParentObject straight in at the top of the tree.
RectTransform* RectTransform::Of(const GameObject* go) {
    if (!go) return nullptr;
    for (const auto& c : go->Components()) {
        const Component& ref = *c;
        if (typeid(ref) == typeid(RectTransform)) return static_cast<RectTransform*>(c.get());
    }
    return nullptr;
}

RectTransform* RectTransform::ParentRect() const { return Of(ParentObject(Owner())); }

Canvas* RectTransform::GetCanvas() const {
    for (const GameObject* g = Owner(); g; g = ParentObject(g))
        if (RectTransform* rt = Of(g); rt && rt->_canvasHere) return rt->_canvasHere;
    return nullptr;
}

void RectTransform::RefreshParts() {
    // Starts from nothing, so a part that is no longer enabled drops out and another enabled one
    // of its kind can take its place. The first in component order wins.
    _graphic = nullptr;
    _group = nullptr;
    _layoutGroup = nullptr;
    _layoutElement = nullptr;
    _mask = nullptr;
    _canvasHere = nullptr;
    for (const auto& up : Owner()->Components()) {
        Component* c = up.get();
        if (!c->IsActiveAndEnabled()) continue;
        if (!_graphic)
            if (auto* g = dynamic_cast<Graphic*>(c)) _graphic = g;
        if (!_group)
            if (auto* g = dynamic_cast<CanvasGroup*>(c)) _group = g;
        if (!_layoutGroup)
            if (auto* g = dynamic_cast<LayoutGroup*>(c)) _layoutGroup = g;
        if (!_layoutElement)
            if (auto* e = dynamic_cast<LayoutElement*>(c)) _layoutElement = e;
        if (!_mask)
            if (auto* m = dynamic_cast<RectMask*>(c)) _mask = m;
        if (!_canvasHere)
            if (auto* k = dynamic_cast<Canvas*>(c)) _canvasHere = k;
    }
    TouchLayout();
}

void RectTransform::OnEnabled() { RefreshParts(); }
void RectTransform::OnDisabled() { TouchLayout(); }

// ---- Properties --------------------------------------------------------------

void RectTransform::SetAnchorMin(Vec2 v) {
    // An equal value leaves the epoch alone, so writing the same anchors every frame forces no new
    // layout. The other setters keep the same rule.
    if (v == _anchorMin) return;
    _anchorMin = v;
    TouchLayout();
}
void RectTransform::SetAnchorMax(Vec2 v) {
    if (v == _anchorMax) return;
    _anchorMax = v;
    TouchLayout();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}
void RectTransform::SetPivot(Vec2 v) {
    if (v == _pivot) return;
    _pivot = v;
    TouchLayout();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    if (v == _anchoredPosition) return;
    _anchoredPosition = v;
    TouchLayout();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    if (v == _sizeDelta) return;
    _sizeDelta = v;
    TouchLayout();
}

void RectTransform::SetSize(Vec2 size) {
    Vec2 parentSize(0);
    if (const RectTransform* p = ParentRect()) parentSize = p->CanvasRect().Size();
    else if (!_canvasHere) parentSize = Canvas::ScreenSize();
    // Solves the size formula of ComputeRect for sizeDelta. With a parent 800 wide, anchors 0 to
    // 0.5 and a wanted width of 500, it stores 500 - 400 = 100. Where the anchors span a range,
    // the size holds only until the parent is resized.
    SetSizeDelta(size - (_anchorMax - _anchorMin) * parentSize);
}

void RectTransform::Place(Vec2 anchor, Vec2 anchoredPosition, Vec2 size, Vec2 pivot) {
    SetAnchors(anchor, anchor);
    SetPivot(pivot);
    SetAnchoredPosition(anchoredPosition);
    SetSizeDelta(size);
}

void RectTransform::Stretch(float left, float right, float bottom, float top) {
    SetAnchors(Vec2(0, 0), Vec2(1, 1));
    // The pivot stays; the inset rect's pivot point is then offset by the
    // pivot-weighted difference of the margins.
    SetSizeDelta(Vec2(-(left + right), -(bottom + top)));
    // With left 10, right 30 and pivot 0.5 this gives 5 - 15 = -10. In a parent 200 wide the pivot
    // lands at 90 and the width is 160, so the rect runs from 10 to 170. The pivot is read now;
    // changing it afterwards can move the rect off these margins.
    SetAnchoredPosition(Vec2(left * (1 - _pivot.x) - right * _pivot.x, bottom * (1 - _pivot.y) - top * _pivot.y));
}

Rect RectTransform::ComputeRect(const Rect& parent) const {
    const Vec2 ps = parent.Size();
    const Vec2 aMin = parent.min + _anchorMin * ps;
    const Vec2 aMax = parent.min + _anchorMax * ps;
    // An inset larger than the anchors' span would turn the rect inside out; the size stops at
    // zero and the rect collapses onto its pivot point.
    const Vec2 size = glm::max(aMax - aMin + _sizeDelta, Vec2(0));
    const Vec2 pivotPos = aMin + (aMax - aMin) * _pivot + _anchoredPosition;
    Rect r;
    r.min = pivotPos - size * _pivot;
    r.max = r.min + size;
    return r;
}

// ---- Computed values -----------------------------------------------------------

void RectTransform::EnsureLayout() const {
    if (Canvas* root = RootCanvasAbove(Owner())) {
        root->EnsureLayout();
        if (_laidOut) return;
    }
    // Outside any canvas (or not reached by its layout yet): lay the chain
    // out against the parents, the top one against the screen.
    auto* self = const_cast<RectTransform*>(this);
    if (const RectTransform* p = ParentRect()) {
        // The parent comes first because its rect is the input here; the recursion ends at the
        // object without a parent rect.
        p->EnsureLayout();
        self->_rect = ComputeRect(p->_rect);
    } else {
        self->_rect = ComputeRect(Rect{Vec2(0), Canvas::ScreenSize()});
    }
}

Rect RectTransform::CanvasRect() const {
    EnsureLayout();
    return _rect;
}

Vec2 RectTransform::CanvasPivot() const {
    EnsureLayout();
    return _rect.min + _rect.Size() * _pivot;
}

Vec2 RectTransform::LocalPosition() const {
    const Vec2 own = CanvasPivot();
    if (const RectTransform* p = ParentRect()) return own - p->CanvasPivot();
    return own;
}

void RectTransform::SetLocalPosition(Vec2 local) {
    const Vec2 delta = local - LocalPosition();
    // Moving anchoredPosition moves the pivot by the same amount whatever the anchors are, so the
    // difference can simply be added.
    SetAnchoredPosition(_anchoredPosition + delta);
}

ScreenMap RectTransform::ComposeChildMap(const ScreenMap& parent, const RectTransform& child) {
    const Vec3& s3 = child.GetTransform().LocalScale();
    const Vec2 s(s3.x, s3.y);
    const Vec2 pivot = child._rect.min + child._rect.Size() * child._pivot;
    ScreenMap m;
    // Scaling about the pivot p sends x to p * (1 - s) + s * x, which then goes through the
    // parent's map. With an identity parent, pivot 100 and scale 2, the offset is -100: point 100
    // stays put and 110 lands at 120.
    m.offset = parent.offset + parent.scale * (pivot * (Vec2(1) - s));
    m.scale = parent.scale * s;
    return m;
}

ScreenMap RectTransform::RootMap() const {
    ScreenMap m;
    if (_canvasHere && _canvasHere->IsRoot()) m.scale = Vec2(_canvasHere->ScaleFactor());
    return m;
}

ScreenMap RectTransform::MapCached() const {
    // A root canvas ends the climb; its scale factor counts here and its Transform scale does not.
    if (_canvasHere && _canvasHere->IsRoot()) return RootMap();
    if (const RectTransform* p = ParentRect()) return ComposeChildMap(p->MapCached(), *this);
    return ComposeChildMap(ScreenMap{}, *this);
}

ScreenMap RectTransform::GetScreenMap() const {
    EnsureLayout();
    return MapCached();
}

Rect RectTransform::ScreenRect() const {
    EnsureLayout();
    return MapCached().Apply(_rect);
}

Vec2 RectTransform::ScreenPosition() const {
    EnsureLayout();
    return MapCached().Apply(_rect.min + _rect.Size() * _pivot);
}

void RectTransform::SetScreenPosition(Vec2 screen) {
    EnsureLayout();
    // The own scale works about the pivot, so the pivot moves with the parent's map.
    ScreenMap parentMap;
    if (_canvasHere && _canvasHere->IsRoot()) return; // a root canvas covers the screen
    if (const RectTransform* p = ParentRect()) parentMap = p->MapCached();
    const Vec2 pivot = _rect.min + _rect.Size() * _pivot;
    // With a parent scale of 2 and no offset, screen 300 is canvas 150; a pivot now at 100 then
    // moves by 50. The scales above must not be zero, since Inverse divides by them.
    const Vec2 wanted = parentMap.Inverse(screen);
    SetAnchoredPosition(_anchoredPosition + (wanted - pivot));
}

} // namespace arena
