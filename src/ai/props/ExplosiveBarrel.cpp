/*
 * Runs the barrel's cycle from lit to gone to standing again. SetExplode starts the sequence, and
 * _explode and _gone decide whether a new lighting counts.
 */
#include "ai/props/ExplosiveBarrel.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

void ExplosiveBarrel::OnCreated() {
    Owner()->GetComponentsInChildren(_colliders, true);
    Owner()->GetComponentsInChildren(_renderers, true);
}

void ExplosiveBarrel::SetExplode(bool explode) {
    if (!explode || _explode || _gone) {
        if (!explode && !_gone) _explode = false;
        return;
    }
    _explode = true;
    StartSequence(Coroutine_Explode());
}

void ExplosiveBarrel::Show(bool visible) {
    for (arena::Collider* c : _colliders) c->SetEnabled(visible);
    for (arena::MeshRenderer* r : _renderers) r->SetEnabled(visible);
}

arena::Sequence ExplosiveBarrel::Coroutine_Explode() {
    // Without this wait, a barrel lit by PropBlast could start a nested blast inside that
    // function's loop.
    co_await arena::NextFrame{};
    // Set before the blast, so the barrel ignores its own explosion.
    _gone = true;
    Show(false);
    PropBlast(GetTransform().Position(), _settings.blast);
    co_await arena::WaitSeconds(_settings.respawnTime);
    Show(true);
    _gone = false;
    _explode = false;
}
