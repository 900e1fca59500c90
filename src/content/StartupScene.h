#pragma once
namespace arena {
class Scene;
}

namespace Content {
// Builds the start-up scene: the scene-wide services, the map holder with
// the lobby, the analytics adapters.
void BuildStartupScene(arena::Scene& scene);
// The pieces every scene with a player needs: the interface hub with its
// windows, then the screen effects, the settings and the sounds.
void BuildInterfaceHub(arena::Scene& scene);
void BuildSceneServices(arena::Scene& scene);
} // namespace Content
