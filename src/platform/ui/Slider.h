#pragma once
// A value between MinValue and MaxValue, set by pressing or dragging along
// the slider's rect. The value is always clamped (and rounded with
// WholeNumbers); OnValueChanged reports each change.
#include <cstdint>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/ui/Selectable.h"

namespace arena {

class Image;
class RectTransform;

enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable, public IDragHandler {
public:
    Event<float> OnValueChanged;

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    // Any finite values; a reversed pair is swapped. Default 0 to 1.
    void SetRange(float min, float max);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);

    float Value() const { return _value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // 0 to 1 between MinValue and MaxValue.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    SliderDirection Direction() const { return _direction; }
    void SetDirection(SliderDirection d);
    // Optional visuals: an image whose fill amount follows the value, and a
    // handle whose anchors move along the slider.
    void SetFillImage(Image* image);
    void SetHandle(RectTransform* handle);

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void SetFromPointer(Vec2 screen);
    void UpdateVisuals();

    Ref<Image> _fill;
    Ref<RectTransform> _handle;
    float _min = 0;
    float _max = 1;
    float _value = 0;
    bool _wholeNumbers = false;
    SliderDirection _direction = SliderDirection::LeftToRight;
};

} // namespace arena
