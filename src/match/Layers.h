#pragma once
// Physics layers of the scene contract.
namespace Layers {
inline constexpr int Default = 0;
// Projectiles in flight; the humans' line-of-fire test leaves them out.
inline constexpr int Projectile = 2;
// Nextbots' body colliders; recognised by the humans' enemy search,
// projectiles and the local player's touch test.
inline constexpr int Nextbot = 19;
} // namespace Layers
