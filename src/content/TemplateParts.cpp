#include "content/TemplateParts.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace Content {

arena::GameObject* Child(arena::GameObject& parent, const char* name, const arena::Vec3& localPosition) {
    arena::GameObject* go = parent.GetScene().CreateObject(name, &parent.GetTransform());
    go->GetTransform().SetLocalPosition(localPosition);
    return go;
}

arena::Material Coloured(const arena::Color& colour) {
    arena::Material m;
    m.color = colour;
    return m;
}

} // namespace Content
