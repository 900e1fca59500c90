#pragma once
// Root of a widget tree: the object whose RectTransform covers the whole
// screen. Its children are laid out inside it; later siblings draw on top of
// earlier ones and children on top of their parent. Canvases draw in
// ascending SortOrder and are hit by pointers in descending order.
//
// The scale factor turns canvas units into screen pixels. With
// ScaleWithScreenSize it follows the screen: 2^lerp(log2(screenW / refW),
// log2(screenH / refH), MatchWidthOrHeight), so a layout authored for the
// reference resolution keeps its proportions on any screen.
//
// A Canvas below another Canvas is an ordinary element of the outer one
// (its sort order and scaling are not used).
#include <cstdint>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace arena {

enum class CanvasScaleMode : std::uint8_t { ConstantPixelSize, ScaleWithScreenSize };

class Canvas final : public Component {
public:
    // Any integer; higher draws later and is hit first. Equal orders keep
    // the order in which the canvases were enabled.
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order);

    CanvasScaleMode ScaleMode() const { return _scaleMode; }
    void SetScaleMode(CanvasScaleMode mode);
    // Canvas units, each 1 to 100000; default 1920 x 1080.
    Vec2 ReferenceResolution() const { return _reference; }
    void SetReferenceResolution(Vec2 units);
    // 0 follows the width, 1 the height; default 0.5.
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);
    // Used by ConstantPixelSize: screen pixels per canvas unit, 0.01 to 100.
    float ConstantScaleFactor() const { return _constantScale; }
    void SetConstantScaleFactor(float factor);

    // Screen pixels per canvas unit, and the canvas size in canvas units.
    float ScaleFactor() const;
    Vec2 Size() const { return ScreenSize() / ScaleFactor(); }

    // The screen every canvas covers, in pixels (default 1920 x 1080); the
    // window layer sets it when the window is made or resized.
    static Vec2 ScreenSize();
    static void SetScreenSize(Vec2 pixels);

    // Lays the whole tree out now ("immediate layout rebuild").
    void RebuildLayout();
    // Lays the tree out if something changed since the last layout.
    void EnsureLayout();
    // EnsureLayout on every enabled canvas.
    static void ForceUpdateCanvases();

    // No Canvas above this one.
    bool IsRoot() const;
    RectTransform* GetRect() const { return RectTransform::Of(Owner()); }
    // Enabled canvases in draw order (ascending SortOrder).
    static const std::vector<Canvas*>& All();

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    bool StructureChanged() const;

    int _sortOrder = 0;
    CanvasScaleMode _scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 _reference{1920, 1080};
    float _match = 0.5f;
    float _constantScale = 1;
    std::uint64_t _builtEpoch = 0;
    std::uint64_t _checkedFrame = ~0ull;
    std::uint64_t _registration = 0;
};

} // namespace arena
