/*
 * Answers opacity and interactability queries by walking from an object up its parents and
 * combining the group found at each level. The walk is done on each query, so groups keep no
 * inherited value. Changes to interactability also travel down the subtree, telling each
 * Selectable to refresh its state.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace arena {

namespace {
const GameObject* ParentObject(const GameObject* go) {
    const Transform* p = go->GetTransform().Parent();
    return p ? p->Owner() : nullptr;
}

// Depth-first over the whole subtree, the starting object included, so controls on the group's own
// object refresh too.
void RefreshSelectables(const GameObject* go) {
    for (const auto& c : go->Components())
        if (auto* s = dynamic_cast<Selectable*>(c.get())) s->RefreshState();
    for (const Transform* child : go->GetTransform().Children()) RefreshSelectables(child->Owner());
}
} // namespace

void CanvasGroup::SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

void CanvasGroup::SetInteractable(bool interactable) {
    // An unchanged value returns early and spares the subtree walk.
    if (interactable == _interactable) return;
    _interactable = interactable;
    RefreshSelectablesBelow();
}

void CanvasGroup::SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

// Multiplies on the way up: groups of 0.5 and 0.4 give 0.2; with no group the result is 1.
float CanvasGroup::AlphaAt(const GameObject* go) {
    float a = 1;
    for (const GameObject* g = go; g; g = ParentObject(g))
        if (const RectTransform* rt = RectTransform::Of(g))
            if (const CanvasGroup* group = rt->GetGroup()) a *= group->_alpha;
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject* go) {
    for (const GameObject* g = go; g; g = ParentObject(g))
        if (const RectTransform* rt = RectTransform::Of(g))
            if (const CanvasGroup* group = rt->GetGroup(); group && !group->_interactable) return false;
    return true;
}

void CanvasGroup::RefreshSelectablesBelow() {
    if (Owner()) RefreshSelectables(Owner());
}

void CanvasGroup::OnCreated() { ui::detail::RequireRect(*this); }
void CanvasGroup::OnEnabled() {
    ui::detail::PartChanged(*this);
    // An interactable group never changes InteractableAt, so only a blocking one needs the walk.
    if (!_interactable) RefreshSelectablesBelow();
}
void CanvasGroup::OnDisabled() {
    ui::detail::PartChanged(*this);
    if (!_interactable) RefreshSelectablesBelow();
}

} // namespace arena
