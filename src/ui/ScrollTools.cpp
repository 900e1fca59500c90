/*
 * Moves scroll views by setting their normalized position, and forces pending layout to run at
 * once. Positions run from 0 to 1 on each axis, and vertically 1 is the top.
 */
#include "ui/ScrollTools.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace Velkaro::Tools::UI {

void UITools::ScrollToTop(arena::ScrollRect& scrollRect) { scrollRect.SetNormalizedPosition({0, 1}); }

void UITools::ScrollToBottom(arena::ScrollRect& scrollRect) { scrollRect.SetNormalizedPosition({0, 0}); }

void UITools::ScrollToLeft(arena::ScrollRect& scrollRect) { scrollRect.SetHorizontalNormalizedPosition(0); }

void UITools::ScrollToItem(arena::ScrollRect& scrollRect, const arena::RectTransform& target) {
    // The content moves so that the target's top-left corner sits at the
    // viewport's, as far as the content's limits allow.
    const arena::RectTransform* content = scrollRect.Content();
    const arena::RectTransform* viewport = scrollRect.Viewport();
    if (!content || !viewport) return;
    // ScrollToItem reads the rectangles as they are now, so the layout must be up to date.
    const arena::Rect all = content->CanvasRect(), view = viewport->CanvasRect(), item = target.CanvasRect();
    const arena::Vec2 scrollable = all.Size() - view.Size();
    arena::Vec2 at = scrollRect.NormalizedPosition();
    // An axis on which the content does not overflow keeps its position, which also avoids
    // dividing by zero.
    if (scrollable.x > 0) at.x = std::clamp((item.min.x - all.min.x) / scrollable.x, 0.0f, 1.0f);
    // The vertical axis is flipped: with 800 to scroll and the item 200 below the content's top, 1
    // - 0.25 gives 0.75.
    if (scrollable.y > 0) at.y = 1 - std::clamp((all.max.y - item.max.y) / scrollable.y, 0.0f, 1.0f);
    scrollRect.SetNormalizedPosition(at);
}

void UITools::ForceRebuild(arena::RectTransform& root) {
    // Nested canvases are passed over until the root one is found.
    for (arena::Transform* t = &root.Owner()->GetTransform(); t; t = t->Parent())
        if (arena::Canvas* canvas = t->Owner()->GetComponent<arena::Canvas>(); canvas && canvas->IsRoot()) {
            canvas->RebuildLayout();
            break;
        }
    arena::Canvas::ForceUpdateCanvases();
}

} // namespace Velkaro::Tools::UI
