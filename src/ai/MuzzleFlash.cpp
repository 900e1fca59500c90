/*
 * Play fires the particles, the sound and the light independently, so a missing one does not hold
 * back the others. The light alone has a lifetime, kept by a timed sequence that Play restarts.
 */
#include "ai/MuzzleFlash.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

void MuzzleFlash::Configure(const Settings& settings, arena::ParticleSystem* fire, arena::GameObject* light,
                            arena::AudioSource* source) {
    _settings = settings;
    _fire = fire;
    _light = light;
    _source = source;
}

void MuzzleFlash::OnCreated() {
    if (!_settings.sound.empty()) _clip = arena::AudioClip::Load(_settings.sound);
}

void MuzzleFlash::Play() {
    if (arena::ParticleSystem* fire = _fire.Get()) fire->Emit(_settings.flashParticles);
    if (arena::AudioSource* source = _source.Get()) source->PlayOneShot(_clip.Get());
    if (arena::GameObject* light = _light.Get()) {
        light->SetActive(true);
        // The earlier shot's timer must go first, or it would cut this flash short: with 0.05 s
        // and shots at 0 and 0.03, the light goes out at 0.08, not 0.05.
        StopSequence(_lightTimer);
        _lightTimer = StartSequence(Coroutine_Light());
    }
}

bool MuzzleFlash::LightOn() const {
    const arena::GameObject* light = _light.Get();
    return light && light->ActiveSelf();
}

void MuzzleFlash::OnDisabled() {
    // Does not rely on the timer to put the light out once the component is disabled.
    if (arena::GameObject* light = _light.Get()) light->SetActive(false);
}

arena::Sequence MuzzleFlash::Coroutine_Light() {
    co_await arena::WaitSeconds(_settings.lightDuration);
    if (arena::GameObject* light = _light.Get()) light->SetActive(false);
}
