#pragma once
// Places the active children of a widget in a column (VerticalLayoutGroup,
// top to bottom) or a row (HorizontalLayoutGroup, left to right) in sibling
// order. The group drives its children's anchors (top-left point),
// anchored positions and sizes; values set on them by hand are overwritten
// at the next layout.
//
// Along the main axis a child takes its LayoutElement's preferred size when
// ControlChildSize is on for that axis and a preference is set, otherwise its
// own current size. Across, ControlChildSize stretches it over the inner
// width (height); otherwise it keeps its size and sits by ChildAlignment.
// FitContent resizes the group itself along the main axis to hold its
// children (what a list's scroll content needs).
//
// Limitations: no flexible or minimum sizes, no expansion of children along
// the main axis, no measuring of text or pictures, no grid.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/ui/UiTypes.h"

namespace arena {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0; // canvas units, >= 0
};

enum class LayoutAxis : std::uint8_t { Horizontal, Vertical };

class LayoutGroup : public Component {
public:
    const Padding& GetPadding() const { return _padding; }
    void SetPadding(const Padding& p);
    // Canvas units between neighbours, 0 to 10000. Default 0.
    float Spacing() const { return _spacing; }
    void SetSpacing(float s);
    // Default UpperLeft.
    Alignment ChildAlignment() const { return _alignment; }
    void SetChildAlignment(Alignment a);
    // Per axis (x: widths, y: heights); default both off.
    bool ControlChildWidth() const { return _controlWidth; }
    bool ControlChildHeight() const { return _controlHeight; }
    void SetControlChildSize(bool width, bool height);
    // Default off.
    bool FitContent() const { return _fitContent; }
    void SetFitContent(bool fit);

    LayoutAxis Axis() const { return _axis; }

    // Size along the main axis that holds every laid-out child, padding
    // included (canvas units), for a group whose rect is `ownRect`.
    float PreferredMainSize(const RectTransform& self, const Rect& ownRect) const;
    // Writes the driven properties of the children for a group rect `rect`.
    void Arrange(const RectTransform& self, const Rect& rect) const;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

protected:
    explicit LayoutGroup(LayoutAxis axis) : _axis(axis) {}

private:
    // Size of a child along both axes before the group drives it.
    Vec2 ChildSize(const RectTransform& child, const Rect& inner) const;
    static bool Participates(const RectTransform& child);

    Padding _padding;
    float _spacing = 0;
    Alignment _alignment = Alignment::UpperLeft;
    bool _controlWidth = false;
    bool _controlHeight = false;
    bool _fitContent = false;
    LayoutAxis _axis;
};

class VerticalLayoutGroup final : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(LayoutAxis::Vertical) {}
};

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(LayoutAxis::Horizontal) {}
};

} // namespace arena
