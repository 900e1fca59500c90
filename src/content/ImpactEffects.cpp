// "Prefabs/Effects/{Blood,Metal,Dirt,Concrete}Impact" and "Prefabs/Effects/Explosion".
#include "content/ImpactEffects.h"

#include "ai/PooledEffect.h"
#include "content/TemplateTuning.h"
#include "platform/audio/AudioClip.h"
#include "match/SoundCategories.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/ParticleSystem.h"

namespace Content {

namespace {

// An impact bursts in a cone around the surface normal (the object's forward
// axis) and fades; the explosion bursts every way, glows and grows.
void BuildEffect(arena::GameObject& root, const GearTuning::Effect& t, const arena::Color& color, float spread,
                 bool additive, const char* sound) {
    // With no steady emission and a burst as large as the particle limit, the whole effect leaves
    // at once, and nothing is added later.
    arena::ParticleSettings burst;
    burst.maxParticles = t.particles;
    burst.duration = t.lifetime;
    burst.looping = false;
    burst.playOnEnable = true;
    burst.emissionRate = 0;
    burst.burst = t.particles;
    // The longest-lived particle lasts exactly t.lifetime, the same time handed to PooledEffect
    // below, so the two have to change together.
    burst.lifetimeMin = t.lifetime * 0.5f;
    burst.lifetimeMax = t.lifetime;
    burst.speedMin = t.speed * 0.4f;
    burst.speedMax = t.speed;
    burst.spreadAngle = spread; // around the object's forward axis: the surface normal
    burst.startSizeMin = t.size * 0.6f;
    burst.startSizeMax = t.size;
    // Additive effects swell to 2.5 times their start size, the others shrink to half: a particle
    // of size 0.2 ends at 0.5 or at 0.1.
    burst.endSizeFactor = additive ? 2.5f : 0.5f;
    burst.startColor = color;
    // The end colour differs in alpha alone, so a particle fades out without shifting its hue.
    burst.endColor = arena::Color{color.r, color.g, color.b, 0};
    burst.gravity = t.gravity;
    burst.drag = 2;
    burst.additive = additive;
    root.AddComponent<arena::ParticleSystem>(burst);

    auto* source = root.AddComponent<arena::AudioSource>();
    source->SetClip(arena::AudioClip::Load(sound));
    source->SetVolume(t.soundVolume);
    source->SetSpatialBlend(1);
    source->SetMaxDistance(t.soundMaxDistance);
    source->SetCategory(SoundCategories::Effects);
    // Set like the burst's playOnEnable: a reused object has to replay sound and particles
    // together at each activation.
    source->SetPlayOnEnable(true);

    root.AddComponent<PooledEffect>(t.lifetime);
}

// `color` names the tuning's colour of the surface (read when the template is built).
void RegisterImpact(const char* path, arena::Color GearTuning::*color, const char* sound) {
    // The lambda keeps the member pointer and the raw sound pointer, so callers must pass strings
    // that outlive the registration, as the literals below do.
    arena::Resources::RegisterTemplate(path, [color, sound](arena::GameObject& root) {
        const GearTuning& g = TemplateTuning::Get().gear;
        BuildEffect(root, g.impact, g.*color, 60, false, sound);
    });
}

} // namespace

void RegisterImpactEffects() {
    RegisterImpact(kBloodImpactPath, &GearTuning::bloodColor, "Sounds/Impacts/Blood");
    RegisterImpact(kMetalImpactPath, &GearTuning::metalColor, "Sounds/Impacts/Metal");
    RegisterImpact(kDirtImpactPath, &GearTuning::dirtColor, "Sounds/Impacts/Dirt");
    RegisterImpact(kConcreteImpactPath, &GearTuning::concreteColor, "Sounds/Impacts/Concrete");
    // Registered apart from the impacts because it reads its own tuning record, spreads over 180
    // degrees and is additive.
    arena::Resources::RegisterTemplate(kExplosionPath, [](arena::GameObject& root) {
        const GearTuning& g = TemplateTuning::Get().gear;
        BuildEffect(root, g.explosion, g.explosionColor, 180, true, "Sounds/Effects/Explosion");
    });
}

} // namespace Content
