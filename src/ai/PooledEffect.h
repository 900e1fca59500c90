#pragma once
// A one-shot visual and sound effect (bullet impacts, explosions): its parts
// play by themselves each time its object is activated (particle systems with
// playOnEnable, audio sources with PlayOnEnable), and this component sends
// the object back to its pool (or destroys it when it was not pooled) once
// its lifetime is over.
#include "platform/core/Component.h"

class PooledEffect : public arena::Component {
public:
    // Seconds from activation to removal, > 0 (clamped to 0.01).
    explicit PooledEffect(float lifetime = 2) : _lifetime(lifetime > 0.01f ? lifetime : 0.01f) {}
    float Lifetime() const { return _lifetime; }

    void OnEnabled() override;

private:
    arena::Sequence Coroutine_Remove();

    float _lifetime;
};
