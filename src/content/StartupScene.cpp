#include "content/StartupScene.h"

#include "match/Interface.h"
#include "platform/core/Scene.h"

namespace Content {

void BuildStartupScene(arena::Scene& scene) {
    arena::GameObject* hub = scene.CreateObject("Interface");
    hub->AddComponent<Interface>();
}

} // namespace Content
