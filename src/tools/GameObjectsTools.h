#pragma once
// Scene-node helpers.
namespace arena {
class Transform;
}

namespace Velkaro::Tools::GameObjects {

class GameObjectsTools {
public:
    // Destroys every child of `from` (at the end of the frame); returns how many there were.
    static int DestroyChilds(arena::Transform& from);
};

} // namespace Velkaro::Tools::GameObjects
