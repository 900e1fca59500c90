/*
 * Hands the owner of each direct child to the scene for destruction.
 */
#include "tools/GameObjectsTools.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace Velkaro::Tools::GameObjects {

int GameObjectsTools::DestroyChilds(arena::Transform& from) {
    const int count = static_cast<int>(from.ChildCount());
    arena::Scene& scene = from.Owner()->GetScene();
    // Counting upward relies on destruction waiting for the frame's end, which keeps the indices
    // steady.
    for (int i = 0; i < count; ++i) scene.Destroy(from.Child(static_cast<std::size_t>(i))->Owner());
    return count;
}

} // namespace Velkaro::Tools::GameObjects
