#pragma once
// The practice range scene, opened from the menu: the interface hub with the
// in-match HUD, the range built from assets/maps/PracticeRange.json (floor,
// walls, practice targets, barrels, gas tanks), the local player on the
// Human side with a gun rack (PracticeRange), and a portal back to the main
// scene with its loading panel.
namespace arena {
class GameObject;
class Scene;
} // namespace arena

namespace Content {

inline constexpr const char* kPracticeRangeScene = "PracticeRange";

void BuildPracticeRangeScene(arena::Scene& scene);

} // namespace Content
