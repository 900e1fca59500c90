#pragma once
// A bullet: a rigid body that, on impact, leaves an impact effect chosen by
// the surface tag ("Blood", "Metal", "Dirt", "Concrete"), knocks over practice
// targets, lights barrels and gas tanks, and deals damage to the nextbot it
// hits (credited to FromPlayer). Bullets pass through the local player's
// character. It removes itself at once on a tagged impact, a random moment
// after any other collision, and at the end of its lifetime.
//
// Pooled: each activation is a new shot. OnEnabled puts the shot's state back
// (DamageMult to the template's, FromPlayer empty); what happens "on the first
// frame" runs in the first frame update after each activation.
//
// Needs a Rigidbody and a collider on its own object. Limitations: the
// impact effect appears at the bullet's position, not at the contact point;
// every untagged collision starts another removal timer (the first to end
// removes the bullet).
#include <string>
#include <vector>

#include "match/IPlayer.h"
#include "platform/base/Ref.h"
#include "platform/core/Component.h"

namespace arena {
class Prefab;
}
class ObjectPool;

class Projectile : public arena::Component {
public:
    // Authored on the projectile template.
    struct Settings {
        float destroyAfter = 3;     // lifetime from the first frame, seconds, > 0
        bool destroyOnImpact = false;
        float minDestroyTime = 0;   // removal delay after an untagged collision, seconds, 0 <= min <= max
        float maxDestroyTime = 0;
        std::vector<std::string> bloodImpactPrefabs;    // effect template paths, one or more each
        std::vector<std::string> metalImpactPrefabs;
        std::vector<std::string> dirtImpactPrefabs;
        std::vector<std::string> concreteImpactPrefabs;
        float damageMult = 1;       // the template's damage multiplier, > 0
    };

    Projectile();
    void Configure(const Settings& settings);

    // Damage multiplier of this shot; AI weapons set it to 5.
    float DamageMult = 1;
    IPlayer* FromPlayer() const { return _fromPlayer.Get(); }
    void SetFromPlayer(IPlayer* player) { _fromPlayer = player; }
    bool DestroyOnImpact() const { return _destroyOnImpact; }

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnCollision(const arena::Collision& collision) override;

private:
    struct ImpactList {
        std::vector<std::string> paths;
        std::vector<arena::Ref<ObjectPool>> pools; // filled on first use
    };
    void OnStart();
    void SpawnImpact(ImpactList& list, const arena::Vec3& normal);
    void Remove();
    arena::Sequence DestroyAfter();
    arena::Sequence DestroyTimer();

    float _destroyAfter = 3;
    bool _destroyOnImpact = false;
    float _minDestroyTime = 0;
    float _maxDestroyTime = 0;
    ImpactList _blood, _metal, _dirt, _concrete;
    float _templateDamageMult = 1;
    PlayerRef _fromPlayer;
    bool _pendingStart = false;
};
