/*
 * Building blocks that the object templates share: they add children, colliders, materials, a
 * muzzle glow and footsteps to an object the caller already has. Child is the base of the others
 * that need an extra object, since it creates in the parent's own scene and under its transform.
 * The footsteps take their numbers from the loaded tuning, while the other helpers work from their
 * arguments alone.
 */
#include "content/TemplateParts.h"

#include "ai/Footsteps.h"
#include "content/TemplateTuning.h"
#include "match/SoundCategories.h"
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/ParticleSystem.h"

namespace Content {

arena::GameObject* Child(arena::GameObject& parent, const char* name, const arena::Vec3& localPosition) {
    arena::GameObject* go = parent.GetScene().CreateObject(name, &parent.GetTransform());
    go->GetTransform().SetLocalPosition(localPosition);
    return go;
}

arena::CharacterController* AddCapsuleController(arena::GameObject& root, float radius, float height, float stepOffset,
                                                 float slopeLimit) {
    auto* controller = root.AddComponent<arena::CharacterController>();
    controller->SetRadius(radius);
    controller->SetHeight(height);
    // The centre sits half the height up, so the capsule's foot is at the object's origin: a
    // height of 1.8 puts it at 0.9.
    controller->SetCenter({0, height * 0.5f, 0});
    controller->SetStepOffset(stepOffset);
    controller->SetSlopeLimit(slopeLimit);
    return controller;
}

arena::Material Coloured(const arena::Color& colour) {
    arena::Material m;
    m.color = colour;
    return m;
}

arena::GameObject* AddFlashLight(arena::GameObject& muzzle, float size, const arena::Color& tint, float duration) {
    arena::GameObject* light = Child(muzzle, "FlashLight", {0, 0, 0.05f});
    // The layer is copied once, at build time, so set the muzzle's layer before calling this.
    light->SetLayer(muzzle.Layer());
    arena::ParticleSettings glow;
    glow.maxParticles = 1;
    // A duration of 0 is raised to 0.01 s here and in the lifetime, so the sprite still has a life
    // to fade over.
    glow.duration = std::max(duration, 0.01f);
    glow.looping = false;
    glow.playOnEnable = true;
    // With no steady emission and a burst of one, a play shows a single sprite.
    glow.emissionRate = 0;
    glow.burst = 1;
    glow.lifetimeMin = glow.lifetimeMax = std::max(duration, 0.01f);
    glow.speedMin = glow.speedMax = 0;
    glow.startSizeMin = glow.startSizeMax = size;
    glow.endSizeFactor = 0.7f;
    glow.startColor = tint;
    glow.endColor = {tint.r, tint.g, tint.b, 0};
    glow.additive = true;
    glow.localSpace = true;
    light->AddComponent<arena::ParticleSystem>(glow);
    // Left off at the end: playOnEnable ties the glow to activation, so the caller flashes it by
    // switching the object on, and must switch it off before the next flash.
    light->SetActive(false);
    return light;
}

void AddFootsteps(arena::GameObject& root, bool occludable) {
    const SoundTuning::Footsteps& t = TemplateTuning::Get().sound.footsteps;
    arena::GameObject* feet = Child(root, "Feet", {0, 0.05f, 0});
    auto* source = feet->AddComponent<arena::AudioSource>();
    source->SetSpatialBlend(1);
    source->SetMaxDistance(t.maxDistance);
    source->SetCategory(SoundCategories::Footsteps);
    source->SetOccludable(occludable);
    Footsteps::Settings settings;
    settings.stride = t.stride;
    settings.minSpeed = t.minSpeed;
    settings.volume = t.volume;
    // The component sits on the root, but the sound comes from the child 5 cm above the root's
    // origin, so it has to be handed its source.
    root.AddComponent<Footsteps>(settings)->SetSource(source);
}

} // namespace Content
