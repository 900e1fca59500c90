#pragma once
// A gas tank on a level: once hit it vents a flame and counts its explosion
// timer down; at zero it blows up (PropBlast), disappears, and stands again
// after a while with the timer back at its authored fuse. A blast nearby
// lights it with a very short fuse.
//
// Limitations: the tank never moves (no rigid body); the flame is its
// particle systems, played while it burns.
#include <vector>

#include "ai/props/PropBlast.h"
#include "platform/core/Component.h"

namespace arena {
class Collider;
class MeshRenderer;
class ParticleSystem;
} // namespace arena

class GasTank : public arena::Component {
public:
    struct Settings {
        PropBlastSettings blast;
        float fuse = 3;         // seconds from a bullet hit to the explosion, >= 0
        float respawnTime = 20; // seconds until the tank is back, >= 0
    };
    void Configure(const Settings& settings);

    bool IsHit() const { return _hit; }
    // Setting the flag lights the tank; a burning or gone tank ignores it.
    void SetHit(bool hit);
    // Seconds left until the explosion while burning.
    float ExplosionTimer() const { return _explosionTimer; }
    void SetExplosionTimer(float seconds) { _explosionTimer = seconds; }
    bool IsGone() const { return _gone; }

    void OnCreated() override;

private:
    arena::Sequence Coroutine_Burn();
    void Show(bool visible);

    Settings _settings;
    std::vector<arena::Collider*> _colliders;
    std::vector<arena::MeshRenderer*> _renderers;
    std::vector<arena::ParticleSystem*> _flames;
    float _explosionTimer = 3;
    bool _hit = false;
    bool _gone = false;
};
