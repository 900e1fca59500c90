/*
 * Builds the touch half of the HUD: two invisible areas side by side that catch the fingers, and
 * the stick's pictures inside the left one. The objects that interpret the touches, PlayerJoystick
 * and LookZone, are made at the scene's top level and given the widgets they work with. Last, a
 * TouchArea on each area is connected to its control, once both ends exist.
 */
#include "content/TouchControlsBuild.h"

#include "content/UiBuild.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "player/Joystick.h"
#include "player/LookZone.h"
#include "player/PlayerJoystick.h"
#include "player/TouchArea.h"

namespace Content {

namespace {

using arena::Color;
using arena::Vec2;

// The stick's area ends, and the look area starts, this far across the screen.
constexpr float kStickAreaWidth = 0.45f;
// Canvas units.
constexpr float kStickBaseSize = 260;
constexpr float kStickKnobSize = 120;
// Alpha 0 hides the areas, yet they remain images that can be hit.
constexpr Color kClear{1, 1, 1, 0};
constexpr Color kStickBase{1, 1, 1, 0.45f};
constexpr Color kStickKnob{1, 1, 1, 0.85f};

} // namespace

void BuildTouchControls(arena::GameObject* hudRoot) {
    arena::Scene& scene = hudRoot->GetScene();

    // Clear images: they take the fingers and draw nothing.
    arena::Image* stickArea = Ui::ImageWidget(hudRoot, "JoystickArea", Ui::Place{{0, 0}, {kStickAreaWidth, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}}, kClear);
    // Starts at the same 0.45 where the stick's area ends, so the two share an edge and do not
    // overlap.
    arena::Image* lookArea = Ui::ImageWidget(hudRoot, "LookArea", Ui::Place{{kStickAreaWidth, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}}, kClear);

    // Anchored halfway across the stick's area and 30% of the way up it.
    arena::GameObject* zoneRoot = Ui::Panel(stickArea->Owner(), "StickZone", Ui::At({0.5f, 0.3f}, {0, 0}, {kStickBaseSize, kStickBaseSize}));
    arena::Image* base = Ui::ImageWidget(zoneRoot, "Stick", Ui::Stretch(), kStickBase, "Textures/Interface/StickBase");
    // The pictures must not take the touch themselves, or a finger landing on the stick would miss
    // the area beneath that carries the TouchArea.
    base->SetRaycastTarget(false);
    arena::Image* knob = Ui::ImageWidget(base->Owner(), "Knob", Ui::At({0.5f, 0.5f}, {0, 0}, {kStickKnobSize, kStickKnobSize}), kStickKnob,
                                         "Textures/Interface/StickKnob");
    knob->SetRaycastTarget(false);
    Joystick* handle = knob->Owner()->AddComponent<Joystick>();

    auto* stick = scene.CreateObject("PlayerJoystick")->AddComponent<PlayerJoystick>();
    stick->Configure(zoneRoot, base->Owner(), handle);
    auto* look = scene.CreateObject("LookZone")->AddComponent<LookZone>();
    look->Configure(lookArea->Owner());

    // The same object is passed for both parameters, as the control fills both roles.
    stickArea->Owner()->AddComponent<TouchArea>()->AddControl(*stick, *stick);
    lookArea->Owner()->AddComponent<TouchArea>()->AddControl(*look, *look);
}

} // namespace Content
