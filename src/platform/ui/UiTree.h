#pragma once
// Walks over the laid-out widget trees of the enabled canvases: what the
// pointer hits, and what is drawn in which order. Both lay the canvases out
// first if something changed.
#include <vector>

#include "platform/ui/RectTransform.h"

namespace arena {

class Graphic;

// The top-most widget under a screen point that takes pointers: canvases by
// descending sort order, then the reverse of the draw order; only active,
// enabled graphics with RaycastTarget set, inside their screen rect and
// every RectMask above, below no CanvasGroup that lets pointers through.
// nullptr when nothing is hit.
Graphic* RaycastUi(Vec2 screen);

struct UiDrawItem {
    const Graphic* graphic = nullptr;
    // Screen pixels, scales applied.
    Rect screenRect;
    // Intersection of the RectMasks above; `clipped` false means none.
    Rect clip;
    bool clipped = false;
    // Screen pixels per canvas unit at this widget (for font sizes).
    Vec2 scale{1, 1};
    // EffectiveColor of the graphic (colour x tint x group opacity).
    Color color;
};

// Every visible graphic (active, enabled, not fully transparent) of every
// enabled root canvas, in draw order. `out` is cleared first; its capacity is
// kept, so a reused vector does not allocate in steady state.
void CollectDrawList(std::vector<UiDrawItem>& out);

} // namespace arena
