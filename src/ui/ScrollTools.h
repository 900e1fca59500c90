#pragma once
// Scroll-view positioning and the immediate layout rebuild.
namespace arena {
class RectTransform;
class ScrollRect;
} // namespace arena

namespace Velkaro::Tools::UI {

class UITools {
public:
    static void ScrollToTop(arena::ScrollRect& scrollRect);
    static void ScrollToBottom(arena::ScrollRect& scrollRect);
    static void ScrollToLeft(arena::ScrollRect& scrollRect);
    // Puts `target` (a row of the content) at the viewport's top-left corner, clamped.
    static void ScrollToItem(arena::ScrollRect& scrollRect, const arena::RectTransform& target);
    // Lays the canvas of `root` out now and brings every canvas up to date.
    static void ForceRebuild(arena::RectTransform& root);
};

} // namespace Velkaro::Tools::UI
