#pragma once
// The flash at a weapon's muzzle: a burst of fire particles, a flash light
// that stays lit for a moment, and the shot's sound.
//
// Limitations: the "light" is a glowing sprite object switched on and off
// (the renderer has no point lights); the flash does not follow a moving
// muzzle once emitted (particles live in world space).
#include <string>

#include "platform/base/Ref.h"
#include "platform/core/Component.h"

namespace arena {
class AudioClip;
class AudioSource;
class GameObject;
class ParticleSystem;
} // namespace arena

class MuzzleFlash : public arena::Component {
public:
    struct Settings {
        int flashParticles = 8;    // particles emitted per shot, 0 to 4096
        float lightDuration = 0.05f; // seconds the flash light stays on, >= 0
        std::string sound;         // shot clip resource name; empty: silent
    };
    // Template data: the fire particles, the light object (kept inactive) and
    // the source that plays the shot (any may be null).
    void Configure(const Settings& settings, arena::ParticleSystem* fire, arena::GameObject* light,
                   arena::AudioSource* source);

    void Play();
    bool LightOn() const;

    void OnCreated() override;
    void OnDisabled() override;

private:
    arena::Sequence Coroutine_Light();

    Settings _settings;
    arena::Ref<arena::ParticleSystem> _fire;
    arena::Ref<arena::GameObject> _light;
    arena::Ref<arena::AudioSource> _source;
    arena::Ref<arena::AudioClip> _clip;
    arena::SequenceHandle _lightTimer;
};
