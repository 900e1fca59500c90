#include "match/Layers.h"

#include "platform/physics/PhysicsWorld.h"

namespace Layers {

void Configure(arena::PhysicsWorld& world) {
    for (int seeker : {Detection, Pickup})
        for (int other : {Default, Projectile, Nextbot, Detection, Pickup}) world.IgnoreLayerCollision(seeker, other, true);
    for (int other = 0; other < 32; ++other) {
        world.IgnoreLayerCollision(PlayerTouch, other, other != Nextbot);
        world.IgnoreLayerCollision(PlayerTouchNextbotSide, other, other != Human);
    }
    for (int other = 0; other < 32; ++other) world.IgnoreLayerCollision(FirstPerson, other, true);
    // AI humans pass through one another: walking straight at their corners,
    // two that meet at a wall corner would otherwise hold each other there.
    world.IgnoreLayerCollision(Human, Human, true);
}

} // namespace Layers
