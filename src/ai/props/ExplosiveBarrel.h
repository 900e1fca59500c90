#pragma once
// An explosive barrel on a level: once its explode flag is set (a bullet, or a
// blast nearby), it blows up on the next frame (PropBlast), disappears, and
// stands again at its place after a while.
//
// Limitations: the barrel itself never moves (no rigid body); while it is
// gone its colliders and renderers under it are off.
#include <vector>

#include "ai/props/PropBlast.h"
#include "platform/core/Component.h"

namespace arena {
class Collider;
class MeshRenderer;
} // namespace arena

class ExplosiveBarrel : public arena::Component {
public:
    struct Settings {
        PropBlastSettings blast;
        float respawnTime = 20; // seconds until the barrel is back, >= 0
    };
    void Configure(const Settings& settings) { _settings = settings; }

    bool Explode() const { return _explode; }
    // Setting the flag lights the barrel; a barrel already lit or gone ignores it.
    void SetExplode(bool explode);
    bool IsGone() const { return _gone; }

    void OnCreated() override;

private:
    arena::Sequence Coroutine_Explode();
    void Show(bool visible);

    Settings _settings;
    std::vector<arena::Collider*> _colliders;
    std::vector<arena::MeshRenderer*> _renderers;
    bool _explode = false;
    bool _gone = false;
};
