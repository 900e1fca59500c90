/*
 * Builds the copy on a new scene object beside the original.
 */
#include "player/Magazine.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

Magazine* Magazine::Clone() const {
    const arena::Transform& t = GetTransform();
    arena::GameObject* copy = GetScene().CreateObject(Owner()->Name(), t.Parent());
    copy->GetTransform().SetLocalPosition(t.LocalPosition());
    copy->GetTransform().SetLocalRotation(t.LocalRotation());
    copy->SetLayer(Owner()->Layer());
    // The copy stays hidden until the caller activates it. Its capacity is the current one,
    // including a change made through SetAmmunitionTotal.
    copy->SetActive(false);
    Magazine* magazine = copy->AddComponent<Magazine>();
    magazine->Configure(_ammunitionTotal, _sprite);
    return magazine; // a fresh magazine: never used, whatever this one is
}
