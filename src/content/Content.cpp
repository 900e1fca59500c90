#include "content/Content.h"

#include "config/Configuration.h"
#include "content/StartupScene.h"
#include "platform/core/Scene.h"

namespace Content {

void RegisterAll() {
    Configuration::RegisterLoader();
    arena::Scene::RegisterScene(kStartupScene, BuildStartupScene);
}

} // namespace Content
