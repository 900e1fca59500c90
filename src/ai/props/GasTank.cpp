/*
 * Burns a lit tank down to its explosion, then brings it back. SetHit starts the sequence, which
 * counts down _explosionTimer, a field that callers may also change while it burns.
 */
#include "ai/props/GasTank.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

void GasTank::Configure(const Settings& settings) {
    _settings = settings;
    _explosionTimer = settings.fuse;
}

void GasTank::OnCreated() {
    Owner()->GetComponentsInChildren(_colliders, true);
    Owner()->GetComponentsInChildren(_renderers, true);
    Owner()->GetComponentsInChildren(_flames, true);
}

void GasTank::SetHit(bool hit) {
    if (!hit || _hit || _gone) {
        if (!hit && !_gone) _hit = false;
        return;
    }
    _hit = true;
    StartSequence(Coroutine_Burn());
}

void GasTank::Show(bool visible) {
    for (arena::Collider* c : _colliders) c->SetEnabled(visible);
    for (arena::MeshRenderer* r : _renderers) r->SetEnabled(visible);
}

arena::Sequence GasTank::Coroutine_Burn() {
    for (arena::ParticleSystem* p : _flames) p->Play();
    // At least one frame passes, so a blast that lights the tank never sets
    // off another blast from inside its own loop.
    do {
        // The timer is first read after this wait, so a fuse set right after SetHit still applies.
        // With 0.05 s left and frames of 0.02 s, the tank explodes on the third frame.
        co_await arena::NextFrame{};
        _explosionTimer -= arena::Time::DeltaTime();
    } while (_explosionTimer > 0);
    for (arena::ParticleSystem* p : _flames) p->Stop();
    _gone = true;
    Show(false);
    PropBlast(GetTransform().Position(), _settings.blast);
    co_await arena::WaitSeconds(_settings.respawnTime);
    // Burning left the timer at or below zero, so the next hit needs a full fuse again.
    _explosionTimer = _settings.fuse;
    Show(true);
    _gone = false;
    _hit = false;
}
