/*
 * Carries out one blast in a single call: it spawns the pooled effect at the centre, then asks the
 * physics world for the colliders in the sphere and treats each by the tag of its object. Props
 * only get a flag set here and their own components act on it, while nextbots take their damage at
 * once. Without a physics world only the effect plays.
 */
#include "ai/props/PropBlast.h"

#include <vector>

#include "match/ObjectPool.h"
#include "ai/props/ExplosiveBarrel.h"
#include "ai/props/GasTank.h"
#include "ai/props/PracticeTarget.h"
#include "match/IPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "match/KillLog.h"

void PropBlast(const arena::Vec3& centre, const PropBlastSettings& s) {
    if (!s.explosion.empty())
        if (const arena::Prefab* effect = arena::Resources::LoadTemplate(s.explosion))
            if (ObjectPool* pool = ObjectPool::For(*effect)) pool->Spawn(centre, arena::Identity());

    const arena::PhysicsWorld* world = arena::PhysicsWorld::Current();
    if (!world) return;
    // The buffer is kept between blasts. A reaction that called PropBlast from inside the loop
    // would change it mid-iteration, so a prop has to start its own blast later.
    static std::vector<arena::Collider*> found; // one blast at a time (main thread)
    world->OverlapSphere(centre, s.radius, arena::kAllLayers, found);
    for (arena::Collider* c : found) {
        arena::GameObject* go = c->Owner();
        if (go->CompareTag("Player")) continue;
        if (arena::Rigidbody* body = go->GetComponent<arena::Rigidbody>())
            body->AddExplosionForce(s.force, centre, s.radius, s.upwards);
        if (go->CompareTag("Target")) {
            if (auto* target = go->GetComponentInParent<PracticeTarget>()) target->SetHit(true);
        } else if (go->CompareTag("ExplosiveBarrel")) {
            if (auto* barrel = go->GetComponentInParent<ExplosiveBarrel>()) barrel->SetExplode(true);
        } else if (go->CompareTag("GasTank")) {
            if (auto* tank = go->GetComponentInParent<GasTank>()) {
                tank->SetHit(true);
                // Comes after SetHit so that the blast's fuse has the last word. A tank already
                // burning ignores the hit but still has its timer overwritten.
                tank->SetExplosionTimer(s.gasTankFuse);
            }
        } else if (go->CompareTag("Nextbot") && s.damage > 0) {
            if (IPlayer* nextbot = FindPlayer(go)) {
                const KillLog::Cause blast(KillCause::PropBlast);
                nextbot->GetDamage(s.damage, nullptr);
            }
        }
    }
}
