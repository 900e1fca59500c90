/*
 * Both walks start at the root canvases, lay them out, and recurse with a screen map, a clip and,
 * for drawing, an opacity passed by value, so siblings do not affect each other. HitIn visits in
 * the reverse of DrawIn's order, so the first hit is what was drawn last. A change to order or
 * clipping in one walk has to be matched in the other.
 */
#include "platform/ui/UiTree.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"

namespace arena {

namespace {

struct ClipState {
    Rect rect;
    bool on = false;
    // The first mask is taken whole, as the default rect is empty and would clip everything away.
    // Later masks can only shrink the clip.
    ClipState With(const Rect& r) const { return on ? ClipState{rect.Intersect(r), true} : ClipState{r, true}; }
};

Graphic* HitIn(const RectTransform& rt, const ScreenMap& map, ClipState clip, Vec2 screen) {
    const GameObject* go = rt.Owner();
    if (!go->ActiveInHierarchy()) return nullptr;
    if (const CanvasGroup* g = rt.GetGroup(); g && !g->BlocksRaycasts()) return nullptr;
    const Rect own = map.Apply(rt.LaidOutRect());
    if (rt.GetMask()) {
        clip = clip.With(own);
        // Nothing below can be hit outside this clip, so the whole subtree is skipped.
        if (!clip.rect.Contains(screen)) return nullptr;
    }
    const auto& children = go->GetTransform().Children();
    for (std::size_t i = children.size(); i-- > 0;) {
        const RectTransform* c = RectTransform::Of(children[i]->Owner());
        if (!c) continue;
        if (Graphic* hit = HitIn(*c, RectTransform::ComposeChildMap(map, *c), clip, screen)) return hit;
    }
    // The widget's own graphic is tested after its children because they draw on top of it.
    Graphic* g = rt.GetGraphic();
    if (g && g->RaycastTarget() && own.Contains(screen) && (!clip.on || clip.rect.Contains(screen))) return g;
    return nullptr;
}

void DrawIn(const RectTransform& rt, const ScreenMap& map, ClipState clip, float alpha, std::vector<UiDrawItem>& out) {
    const GameObject* go = rt.Owner();
    if (!go->ActiveInHierarchy()) return;
    // Opacity multiplies down the tree: two nested groups of 0.5 over a colour alpha of 0.8 give
    // 0.2.
    if (const CanvasGroup* g = rt.GetGroup()) alpha *= g->Alpha();
    if (alpha <= 0) return;
    const Rect own = map.Apply(rt.LaidOutRect());
    if (const Graphic* g = rt.GetGraphic()) {
        Color c = g->GetColor();
        const Color& t = g->Tint();
        c = Color{c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * alpha};
        if (c.a > 0) {
            UiDrawItem item;
            item.graphic = g;
            item.screenRect = own;
            item.clip = clip.rect;
            item.clipped = clip.on;
            item.scale = map.scale;
            item.color = c;
            out.push_back(item);
        }
    }
    // The clip is narrowed after the widget's own graphic was added, so a mask clips its
    // descendants but not itself.
    if (rt.GetMask()) clip = clip.With(own);
    for (const Transform* child : go->GetTransform().Children()) {
        const RectTransform* c = RectTransform::Of(child->Owner());
        if (c) DrawIn(*c, RectTransform::ComposeChildMap(map, *c), clip, alpha, out);
    }
}

} // namespace

Graphic* RaycastUi(Vec2 screen) {
    const std::vector<Canvas*>& canvases = Canvas::All();
    // Canvases are walked from the back of the list, the reverse of CollectDrawList, so the one
    // drawn last is asked first.
    for (std::size_t i = canvases.size(); i-- > 0;) {
        Canvas* canvas = canvases[i];
        if (!canvas->IsRoot()) continue;
        canvas->EnsureLayout();
        const RectTransform* rt = canvas->GetRect();
        if (!rt) continue;
        if (Graphic* hit = HitIn(*rt, rt->RootMap(), ClipState{}, screen)) return hit;
    }
    return nullptr;
}

void CollectDrawList(std::vector<UiDrawItem>& out) {
    out.clear();
    const std::vector<Canvas*>& canvases = Canvas::All();
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        Canvas* canvas = canvases[i];
        if (!canvas->IsRoot()) continue;
        canvas->EnsureLayout();
        if (const RectTransform* rt = canvas->GetRect()) DrawIn(*rt, rt->RootMap(), ClipState{}, 1.0f, out);
    }
}

} // namespace arena
