/*
 * Drives the muzzle's shot effect and the laser's switch. Effect() lights the flash object and
 * starts a timed sequence that puts it out, with the sequence handle linking one shot to the next.
 */
#include "platform/fpkit/Attachments.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace arena::fpkit {

void MuzzleBehaviour::Configure(const Settings& s, ParticleSystem* particles, GameObject* flashLight) {
    _settings = s;
    _particles = particles;
    _flashLight = flashLight;
}

void MuzzleBehaviour::OnCreated() {
    if (!_settings.audioClipFire.empty()) _clipFire = AudioClip::Load(_settings.audioClipFire);
}

void MuzzleBehaviour::Effect() {
    ++_flashes;
    if (ParticleSystem* p = _particles.Get(); p && _settings.flashParticles > 0) p->Emit(_settings.flashParticles);
    if (GameObject* light = _flashLight.Get()) {
        // Ends the previous shot's timer first. With a 0.05 s flash and shots 0.03 s apart, the
        // old timer would darken the second flash after 0.02 s.
        StopSequence(_flash);
        light->SetActive(true);
        _flash = StartSequence(Coroutine_Flash());
    }
}

void MuzzleBehaviour::OnDisabled() {
    if (GameObject* light = _flashLight.Get()) light->SetActive(false);
}

Sequence MuzzleBehaviour::Coroutine_Flash() {
    co_await WaitSeconds(_settings.flashDuration);
    if (GameObject* light = _flashLight.Get()) light->SetActive(false);
}

void LaserBehaviour::Configure(GameObject* beam, std::string sprite) {
    _beam = beam;
    _sprite = std::move(sprite);
}

void LaserBehaviour::Toggle() {
    // The state starts as on, so the first call hides the beam.
    _on = !_on;
    if (GameObject* beam = _beam.Get()) beam->SetActive(_on);
}

} // namespace arena::fpkit
