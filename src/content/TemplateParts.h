#pragma once
// Small helpers shared by the object templates built in code.
#include "platform/base/Math.h"
#include "platform/render/Material.h"

namespace arena {
class GameObject;
}

namespace Content {

// A new child of `parent` at a local position.
arena::GameObject* Child(arena::GameObject& parent, const char* name, const arena::Vec3& localPosition);
// A plain, non-static material of one colour.
arena::Material Coloured(const arena::Color& colour);

} // namespace Content
