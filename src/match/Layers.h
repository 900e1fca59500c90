#pragma once
#include <string_view>
// Physics layers of the scene contract.
namespace Layers {
inline constexpr int Default = 0;
// Projectiles in flight; the humans' line-of-fire test leaves them out.
inline constexpr int Projectile = 2;
// AI humans' capsules.
inline constexpr int Human = 8;
inline constexpr int Player = 9;
// The local player's touch volume on the Human side: meets only nextbots.
inline constexpr int PlayerTouch = 10;
// The same volume on the Nextbot side: meets only humans. Each side's volume
// pairs with just the colliders its touch rule reads.
inline constexpr int PlayerTouchNextbotSide = 12;
// The local player's arms and gun in the hands: drawn only by the arms camera
// over the world, never by a world camera; such objects carry no colliders
// and the physics world pairs this layer with nothing.
inline constexpr int FirstPerson = 11;
// Nextbots' body colliders; recognised by the humans' enemy search,
// projectiles and the local player's touch test.
inline constexpr int Nextbot = 19;
// Trigger volumes that only look for combatants: nextbots' detection, pick-ups.
inline constexpr int Detection = 20;
inline constexpr int Pickup = 21;
} // namespace Layers

namespace arena {
class PhysicsWorld;
}

namespace Layers {
// The layer collision matrix: triggers that look for combatants ignore the
// level, the nextbots and each other (the broadphase then never pairs the
// large detection volumes with walls); AI humans ignore each other.
void Configure(arena::PhysicsWorld& world);

// The layer of a combatant's colliders by their tag ("Human", "Player",
// "Nextbot"); Default for any other tag.
constexpr int ForTag(std::string_view tag) {
    return tag == "Human" ? Human : tag == "Player" ? Player : tag == "Nextbot" ? Nextbot : Default;
}
} // namespace Layers
