#pragma once
// Group settings for a widget and everything below it: opacity that
// multiplies down the tree, whether the controls below take input, and
// whether the widgets below can be hit by pointers at all. A disabled
// CanvasGroup has no effect.
#include "platform/core/Component.h"

namespace arena {

class GameObject;

class CanvasGroup final : public Component {
public:
    // 0 (invisible) to 1 (opaque); values outside are clamped. Default 1.
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    // False: Buttons, Toggles, Sliders and InputFields below ignore input
    // and show their disabled colour. Default true.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // False: pointers pass through every widget below. Default true.
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks);

    // Product of the alphas of the enabled groups on `go` and its ancestors.
    static float AlphaAt(const GameObject* go);
    // False when an enabled group on `go` or an ancestor is not interactable.
    static bool InteractableAt(const GameObject* go);

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void RefreshSelectablesBelow();
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

} // namespace arena
