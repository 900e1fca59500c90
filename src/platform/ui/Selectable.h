#pragma once
// Base of the controls (Button, Toggle, Slider, InputField): an interactable
// flag, and colour states written as the tint of a target graphic.
#include "platform/base/Ref.h"
#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace arena {

struct ColorStates {
    Color normal{1, 1, 1, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    // Own flag. Default true.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Own flag, the component enabled and active, and no CanvasGroup above
    // that refuses interaction.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }

    // The graphic tinted by the colour states; by default the Graphic on the
    // control's own object.
    Graphic* TargetGraphic() const { return _target.Get(); }
    void SetTargetGraphic(Graphic* g);
    const ColorStates& Colors() const { return _colors; }
    void SetColors(const ColorStates& c);

    // Writes the tint of the current state to the target graphic.
    void RefreshState();

    // One handler for every control a pointer clicks while it is interactable
    // (a button pressed, a toggle flipped): the interface's click sound.
    // nullptr: none. Presses made by code do not call it.
    using ClickHandler = void (*)();
    static void SetClickHandler(ClickHandler handler);
    static ClickHandler GetClickHandler();

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnCreated() override;
    void OnDisabled() override;

protected:
    Selectable() = default;
    // Tells the click handler, if any.
    static void NotifyClicked();

private:
    Ref<Graphic> _target;
    ColorStates _colors;
    bool _interactable = true;
    bool _pressed = false;
};

} // namespace arena
