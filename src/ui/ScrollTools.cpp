#include "ui/ScrollTools.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace Velkaro::Tools::UI {

void UITools::ScrollToTop(arena::ScrollRect& scrollRect) { scrollRect.SetNormalizedPosition({0, 1}); }

void UITools::ScrollToBottom(arena::ScrollRect& scrollRect) { scrollRect.SetNormalizedPosition({0, 0}); }

void UITools::ScrollToLeft(arena::ScrollRect& scrollRect) { scrollRect.SetHorizontalNormalizedPosition(0); }

void UITools::ScrollToItem(arena::ScrollRect& scrollRect, const arena::RectTransform& target) {
    arena::RectTransform* content = scrollRect.Content();
    const arena::RectTransform* viewport = scrollRect.Viewport();
    if (!content || !viewport) return;
    const arena::Vec3 v = viewport->Owner()->GetTransform().LocalPosition();
    const arena::Vec3 t = target.Owner()->GetTransform().LocalPosition();
    content->Owner()->GetTransform().SetLocalPosition({-(v.x + t.x), -(v.y + t.y), 0});
}

void UITools::ForceRebuild(arena::RectTransform& root) {
    for (arena::Transform* t = &root.Owner()->GetTransform(); t; t = t->Parent())
        if (arena::Canvas* canvas = t->Owner()->GetComponent<arena::Canvas>(); canvas && canvas->IsRoot()) {
            canvas->RebuildLayout();
            break;
        }
    arena::Canvas::ForceUpdateCanvases();
}

} // namespace Velkaro::Tools::UI
