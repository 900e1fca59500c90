#pragma once
namespace arena {
class Scene;
}

namespace Content {
// Builds the start-up scene: the scene-wide services.
void BuildStartupScene(arena::Scene& scene);
} // namespace Content
