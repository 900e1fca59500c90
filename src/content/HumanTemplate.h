#pragma once
// The object tree of "Prefabs/Players/Human" (see HumanTemplate.cpp).
namespace arena {
class GameObject;
}

namespace Content {

void BuildHumanTemplate(arena::GameObject& root);

} // namespace Content
