#pragma once
// The level props of a map (practice target, explosive barrel, gas tank):
// their colliders, looks and behaviour, added to a prop's object (already
// placed and tagged by the map builder).
#include "content/maps/MapLayout.h"

namespace arena {
class GameObject;
}

namespace Content {

void BuildProp(arena::GameObject& prop, Maps::PropType type);

} // namespace Content
