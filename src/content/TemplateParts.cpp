/*
 * Wraps the repeated steps of building templates in code: child objects, capsule controllers and
 * plain materials.
 */
#include "content/TemplateParts.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/CharacterController.h"

namespace Content {

arena::GameObject* Child(arena::GameObject& parent, const char* name, const arena::Vec3& localPosition) {
    // The child is created in the parent's own scene, already attached, so the position set next
    // is relative to the parent.
    arena::GameObject* go = parent.GetScene().CreateObject(name, &parent.GetTransform());
    go->GetTransform().SetLocalPosition(localPosition);
    return go;
}

arena::CharacterController* AddCapsuleController(arena::GameObject& root, float radius, float height, float stepOffset,
                                                 float slopeLimit) {
    auto* controller = root.AddComponent<arena::CharacterController>();
    controller->SetRadius(radius);
    controller->SetHeight(height);
    // Half the height puts the capsule's bottom at the object's origin: a height of 1.8 gives a
    // centre at 0.9.
    controller->SetCenter({0, height * 0.5f, 0});
    controller->SetStepOffset(stepOffset);
    controller->SetSlopeLimit(slopeLimit);
    return controller;
}

arena::Material Coloured(const arena::Color& colour) {
    arena::Material m;
    m.color = colour;
    return m;
}

} // namespace Content
