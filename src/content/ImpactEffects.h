#pragma once
// Object templates of the impact and explosion effects: a particle burst and
// a sound, played each time the (pooled) object is activated, gone after the
// effect's lifetime.
namespace Content {

inline constexpr const char* kBloodImpactPath = "Prefabs/Effects/BloodImpact";
inline constexpr const char* kMetalImpactPath = "Prefabs/Effects/MetalImpact";
inline constexpr const char* kDirtImpactPath = "Prefabs/Effects/DirtImpact";
inline constexpr const char* kConcreteImpactPath = "Prefabs/Effects/ConcreteImpact";
inline constexpr const char* kExplosionPath = "Prefabs/Effects/Explosion";

void RegisterImpactEffects();

} // namespace Content
