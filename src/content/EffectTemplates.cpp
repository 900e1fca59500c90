// Object templates of short-lived effects: "Prefabs/Effects/NextbotDeathEffect",
// a burst of particles and a sound where a combatant died, pooled (see
// ai/DeathEffect.h): it goes back to its pool 3 seconds after it starts.
#include "content/EffectTemplates.h"

#include "ai/Nextbot.h"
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

constexpr const char* kNextbotDeathSound = "Sounds/Effects/NextbotDeath";

void BuildNextbotDeathEffect(arena::GameObject& root) {
    const auto& t = TemplateTuning::Get().nextbot.deathEffect;
    root.SetName("NextbotDeathEffect");

    arena::ParticleSettings burst;
    burst.maxParticles = t.particleCount;
    burst.duration = t.particleLifetime;
    burst.looping = false;
    burst.playOnEnable = true;
    burst.emissionRate = 0;
    burst.burst = t.particleCount;
    burst.lifetimeMin = burst.lifetimeMax = t.particleLifetime;
    burst.speedMin = t.particleSpeed * 0.5f; // see TemplateTuning: half to full speed
    burst.speedMax = t.particleSpeed;
    burst.spreadAngle = 180; // every direction
    burst.startSizeMin = burst.startSizeMax = t.particleSize;
    burst.endSizeFactor = t.particleEndSize;
    burst.startColor = t.particleColor;
    burst.endColor = arena::Color{t.particleColor.r, t.particleColor.g, t.particleColor.b, 0};
    burst.gravity = t.particleGravity;
    burst.drag = t.particleDrag;
    root.AddComponent<arena::ParticleSystem>(burst);

    auto* sound = root.AddComponent<arena::AudioSource>();
    sound->SetClip(arena::AudioClip::Load(kNextbotDeathSound));
    sound->SetLoop(false);
    sound->SetVolume(t.soundVolume);
    sound->SetSpatialBlend(1);
    sound->SetMaxDistance(t.soundMaxDistance);
    sound->SetCategory(SoundCategories::Effects);
    sound->SetPlayOnEnable(true);
    root.AddComponent<PooledEffect>(Nextbot::kDeathEffectLife);
}

} // namespace

void RegisterEffectTemplates() {
    arena::Resources::RegisterTemplate("Prefabs/Effects/NextbotDeathEffect", BuildNextbotDeathEffect);
}

} // namespace Content
