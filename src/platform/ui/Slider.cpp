/*
 * Maps a pointer position along the slider's rect to a value and shows that value on a fill image
 * and a handle. Input and value setters end in Set, which clamps, ignores an equal value, updates
 * the visuals and only then raises OnValueChanged.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace arena {

namespace {
bool Vertical(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
} // namespace

float Slider::Clamp(float v) const {
    v = std::clamp(v, _min, _max);
    if (_wholeNumbers) {
        // Keeps rounding inside the range: for 0.5 to 2.5 the limits are 1 and 2, so 2.5 gives 2
        // and not 3. A range without a whole number, such as 0.2 to 0.8, gives _min.
        const float lo = std::ceil(_min), hi = std::floor(_max);
        v = lo <= hi ? std::clamp(std::round(v), lo, hi) : _min;
    }
    return v;
}

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    if (v == _value) return;
    _value = v;
    UpdateVisuals();
    if (notify) OnValueChanged.Raise(_value);
}

void Slider::SetRange(float min, float max) {
    if (max < min) std::swap(min, max);
    _min = min;
    _max = max;
    Set(_value, true);
    // Set returns early when the value still fits, yet the same value is now another fraction of
    // the range, so the visuals are updated here regardless.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
}

float Slider::NormalizedValue() const { return _max > _min ? (_value - _min) / (_max - _min) : 0.0f; }

void Slider::SetNormalizedValue(float t) { SetValue(_min + std::clamp(t, 0.0f, 1.0f) * (_max - _min)); }

void Slider::SetDirection(SliderDirection d) {
    _direction = d;
    UpdateVisuals();
}

void Slider::SetFillImage(Image* image) {
    _fill = image;
    UpdateVisuals();
}

void Slider::SetHandle(RectTransform* handle) {
    _handle = handle;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (Image* fill = _fill.Get()) fill->SetFillAmount(t);
    if (RectTransform* h = _handle.Get()) {
        const int axis = Vertical(_direction) ? 1 : 0;
        const float at = Reversed(_direction) ? 1 - t : t;
        Vec2 min = h->AnchorMin(), max = h->AnchorMax();
        // Equal anchors pin the handle to one point of the axis; its anchors on the other axis
        // stay.
        min[axis] = at;
        max[axis] = at;
        h->SetAnchors(min, max);
    }
}

void Slider::SetFromPointer(Vec2 screen) {
    const RectTransform* rt = RectTransform::Of(Owner());
    if (!rt) return;
    const Rect r = rt->CanvasRect();
    const Vec2 p = rt->ScreenToCanvas(screen);
    const int axis = Vertical(_direction) ? 1 : 0;
    const float extent = r.Size()[axis];
    if (extent <= 0) return;
    float t = std::clamp((p[axis] - r.min[axis]) / extent, 0.0f, 1.0f);
    // A press at 50 of 200 gives 0.25, which a reversed direction turns into 0.75.
    if (Reversed(_direction)) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

} // namespace arena
