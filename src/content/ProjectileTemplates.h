#pragma once
#include "match/Layers.h"
// Object templates of the projectiles the AI humans' weapons fire (and the
// local player's weapons may fire too).
namespace Content {

inline constexpr const char* kRifleBulletPath = "Prefabs/Projectiles/RifleBullet";
inline constexpr const char* kSniperBulletPath = "Prefabs/Projectiles/SniperBullet";
inline constexpr const char* kRocketPath = "Prefabs/Projectiles/Rocket";
inline constexpr const char* kGrenadePath = "Prefabs/Projectiles/Grenade";
// Projectiles fly on this physics layer, which the humans' line-of-fire
// test leaves out, so shots in flight never block another shot.
inline constexpr int kProjectileLayer = Layers::Projectile;

void RegisterProjectileTemplates();

} // namespace Content
