/*
 * Shows a hand on the first canvas that trails the pointer and reacts to presses. Launch creates
 * it from a template, the first frame stores its rectangle, and each later step moves it by a
 * limited distance. A change between pressed and released starts short scale and tilt tweens.
 */
#include "ui/CreativeHand.h"

#include <glm/geometric.hpp>

#include "platform/base/Math.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"

namespace Orvik::Creative {

CreativeHand::CreativeHand() { UseHooks(arena::Hook::Frame); }

CreativeHand* CreativeHand::Launch(arena::Scene& scene) {
    arena::Prefab* prefab = arena::Resources::LoadTemplate(kTemplate);
    const std::vector<arena::Canvas*>& canvases = arena::Canvas::All();
    if (!prefab || canvases.empty()) return nullptr;
    (void)scene;
    arena::GameObject* go = prefab->Instantiate(&canvases.front()->GetTransform());
    // The last sibling is drawn over the others under the same canvas.
    go->GetTransform().SetAsLastSibling();
    return go->GetComponent<CreativeHand>();
}

void CreativeHand::OnFirstFrame() { _myTranform = arena::RectTransform::Of(Owner()); }

void CreativeHand::MoveTowards(arena::Vec2 pointer, float dt) {
    // Looks the rectangle up directly when the stored reference is empty, as before OnFirstFrame.
    arena::RectTransform* rect = _myTranform ? _myTranform.Get() : arena::RectTransform::Of(Owner());
    if (!rect) return;
    const arena::Vec2 at = rect->AnchoredPosition();
    const arena::Vec2 to = pointer - at;
    const float step = kSpeed * dt;
    const float distance = glm::length(to);
    // With a step of 5 and a distance of 20 the hand covers a quarter of the way; within one step
    // it lands on the pointer without overshooting. Equality also covers a distance of zero, which
    // avoids dividing by it.
    rect->SetAnchoredPosition(distance <= step ? pointer : at + to * (step / distance));
}

void CreativeHand::OnFrame() {
    const arena::UiEventSystem* events = arena::UiEventSystem::Current();
    const arena::Canvas* canvas = arena::Canvas::All().empty() ? nullptr : arena::Canvas::All().front();
    if (!events || !canvas) return;
    // The hand sits on the canvas's lower-left corner: canvas units from there.
    MoveTowards(events->LastPointerPosition() / canvas->ScaleFactor(), arena::Time::DeltaTime());

    const bool down = events->AnyPointerDown();
    // Only a change of state goes on; otherwise the tweens would be started anew every frame.
    if (down == _wasDown) return;
    _wasDown = down;
    arena::TweenService* tweens = arena::Engine::Current().GetSystem<arena::TweenService>();
    if (!tweens) return;
    const float scale = down ? 0.8f : 1.0f;
    tweens->Scale(GetTransform(), arena::Vec3(scale, scale, scale), 0.1f);
    // The tilt goes to the first child, if there is one; z stays at 35 in both poses, so a press
    // changes only x and y.
    if (GetTransform().ChildCount() > 0) {
        arena::Transform& tilt = *GetTransform().Children().front();
        const arena::Vec3 euler = down ? arena::Vec3(15, 15, 35) : arena::Vec3(0, 0, 35);
        tweens->RotateLocal(tilt, arena::EulerToQuat(euler), 0.1f);
    }
}

} // namespace Orvik::Creative
