#pragma once
// The placement of a widget inside its parent's rectangle: the anchored-rect
// model. Anchors are fractions (0..1) of the parent rect; the anchor
// reference point is lerp(anchorMin, anchorMax, pivot) on the parent; the
// pivot (0..1 of the own rect) sits at anchoredPosition from that point; the
// size is the anchors' span plus sizeDelta. With anchorMin == anchorMax the
// rect has the fixed size sizeDelta; with anchors (0,0)-(1,1) it stretches,
// sizeDelta then being the growth over the parent (negative: inset).
//
// Units: canvas units (screen pixels divided by the canvas scale factor),
// origin bottom-left, +Y up. The object's Transform contributes only its
// local scale (x, y), applied about the pivot to the rect and everything
// below it; its position and rotation are not used by the widget layer.
//
// Rects are cached. Setters mark the layout dirty; the next query (or
// Canvas::RebuildLayout) lays the whole canvas out again. Changes the widget
// layer is not told of (sibling order, re-parenting, an object created inside
// a template build) are found by the first query of the next frame, or at
// once by Canvas::RebuildLayout().
#include "platform/core/Component.h"
#include "platform/ui/UiTypes.h"

namespace arena {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutGroup;
class LayoutElement;
class RectMask;

// Screen mapping of one element: screen = offset + scale * canvasPoint.
struct ScreenMap {
    Vec2 offset{0, 0};
    Vec2 scale{1, 1};
    Vec2 Apply(Vec2 p) const { return offset + scale * p; }
    Vec2 Inverse(Vec2 s) const { return (s - offset) / scale; }
    Rect Apply(const Rect& r) const {
        const Vec2 a = Apply(r.min), b = Apply(r.max);
        return {glm::min(a, b), glm::max(a, b)};
    }
};

class RectTransform final : public Component {
public:
    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    // 0..1 of the own rect; (0.5, 0.5) is the centre.
    Vec2 Pivot() const { return _pivot; }
    void SetPivot(Vec2 v);
    // Canvas units, pivot from the anchor reference point.
    Vec2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vec2 v);
    // Canvas units.
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vec2 v);
    // Sets sizeDelta so that the rect gets this size under the current parent.
    void SetSize(Vec2 size);
    // Anchors and pivot at one point of the parent, with a fixed size.
    void Place(Vec2 anchor, Vec2 anchoredPosition, Vec2 size, Vec2 pivot = Vec2(0.5f, 0.5f));
    // Stretches over the parent, inset by the given margins (canvas units).
    void Stretch(float left = 0, float right = 0, float bottom = 0, float top = 0);

    // ---- Computed (lays the canvas out first if something changed) ----
    // Canvas units, Transform scales not applied.
    Rect CanvasRect() const;
    Vec2 CanvasPivot() const;
    // Pivot relative to the parent rect's pivot, canvas units.
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 local);
    // Screen pixels, with the canvas scale factor and the Transform scales of
    // this object and its ancestors applied.
    Rect ScreenRect() const;
    ScreenMap GetScreenMap() const;
    // The pivot in screen pixels, and moving the rect so that it lands there.
    Vec2 ScreenPosition() const;
    void SetScreenPosition(Vec2 screen);
    bool ContainsScreenPoint(Vec2 screen) const { return ScreenRect().Contains(screen); }
    // Screen pixels to this element's canvas frame (undoes the scales).
    Vec2 ScreenToCanvas(Vec2 screen) const { return GetScreenMap().Inverse(screen); }

    // Nearest Canvas on this object or an ancestor; nullptr outside a canvas.
    Canvas* GetCanvas() const;
    // RectTransform of the parent object, or nullptr.
    RectTransform* ParentRect() const;
    // The RectTransform of an object, or nullptr (a cheap exact-type scan).
    static RectTransform* Of(const GameObject* go);

    // Widget parts of this object that are enabled now (kept up to date by
    // the parts' enable and disable hooks). One of each kind per object.
    Graphic* GetGraphic() const { return _graphic; }
    CanvasGroup* GetGroup() const { return _group; }
    LayoutGroup* GetLayoutGroup() const { return _layoutGroup; }
    LayoutElement* GetLayoutElement() const { return _layoutElement; }
    RectMask* GetMask() const { return _mask; }
    Canvas* OwnCanvas() const { return _canvasHere; }
    // Looks the parts up again; called by the parts themselves.
    void RefreshParts();

    // For tree walkers, after the canvas was laid out: the cached rect, and a
    // child's screen map from its parent's (no layout check).
    const Rect& LaidOutRect() const { return _rect; }
    static ScreenMap ComposeChildMap(const ScreenMap& parent, const RectTransform& child);
    // The map of the root of a tree: the canvas scale factor for a root
    // canvas, identity for a tree outside any canvas.
    ScreenMap RootMap() const;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class Canvas;
    friend class LayoutGroup;
    friend struct LayoutPass;

    void EnsureLayout() const;
    ScreenMap MapCached() const;
    // Rect from the properties inside a parent rect.
    Rect ComputeRect(const Rect& parent) const;

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _anchoredPosition{0, 0};
    Vec2 _sizeDelta{100, 100};

    // Cached layout, and what it was computed from (for the structure check).
    Rect _rect;
    const RectTransform* _laidOutParent = nullptr;
    int _laidOutIndex = -1;
    int _laidOutChildren = -1;
    bool _laidOutActive = false;
    bool _laidOut = false;

    Graphic* _graphic = nullptr;
    CanvasGroup* _group = nullptr;
    LayoutGroup* _layoutGroup = nullptr;
    LayoutElement* _layoutElement = nullptr;
    RectMask* _mask = nullptr;
    Canvas* _canvasHere = nullptr;
};

namespace ui::detail {
// Bumped by every change that moves or resizes a rect anywhere; a canvas
// whose layout is older lays itself out again when queried.
std::uint64_t LayoutEpoch();
void TouchLayout();
// Gives the object of `c` a RectTransform if it has none (widget parts call
// it when created).
void RequireRect(Component& c);
// Tells the RectTransform of the object of `c` that a part was enabled or
// disabled.
void PartChanged(Component& c);
} // namespace ui::detail

} // namespace arena
