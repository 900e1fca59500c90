/*
 * Checks the physics world's queries (nearest ray, list of ray hits, sphere overlap and sphere
 * cast) against small scenes whose answers can be worked out by hand. Each test places boxes and
 * spheres through the fixture's helpers, sometimes changing layer, body or enabled state, then
 * queries the world and compares the colliders, distances and normals it gets back. Box sizes are
 * full extents, so a wall 0.2 thick centred at x = 2.1 has its near face at x = 2. Expected
 * distances follow from such faces, and moving a shape means working them out again.
 */
#include <algorithm>

#include "PhysicsFixture.h"

namespace arena::test {
namespace {

using QueryTest = PhysicsTest;

// Three thin walls across the +X axis: x = 2 on layer 3, a trigger at x = 4, x = 6.
struct RayCase {
    const char* name;
    LayerMask mask;
    QueryTriggers triggers;
    float expectedX; // wall face hit; < 0 for no hit
};

TEST_F(QueryTest, RayStopsAtTheNearestColliderItsMaskAndTriggerRuleAllow) {
    BoxCollider* near = Box("Near", Vec3(2.1f, 0, 0), Vec3(0.2f, 4, 4));
    near->Owner()->SetLayer(3);
    Box("Trigger", Vec3(4.1f, 0, 0), Vec3(0.2f, 4, 4), true);
    Box("Far", Vec3(6.1f, 0, 0), Vec3(0.2f, 4, 4));
    // Masking out layer 3 removes the first wall, so the answer moves to x = 6, or to the trigger
    // at x = 4 when triggers count. Nothing is on layer 5, so that ray misses even with triggers
    // allowed.
    const RayCase cases[] = {
        {"all layers", kAllLayers, QueryTriggers::Ignore, 2.0f},
        {"layer 3 left out", ~LayerBit(3), QueryTriggers::Ignore, 6.0f},
        {"layer 3 left out, triggers hit", ~LayerBit(3), QueryTriggers::Collide, 4.0f},
        {"only layer 3", LayerBit(3), QueryTriggers::Ignore, 2.0f},
        {"only layer 5", LayerBit(5), QueryTriggers::Collide, -1},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        // The direction has length 3 on purpose: distances must still come back in world units, 2
        // for the first wall and not 2 / 3.
        const bool found = world.Raycast(Vec3(0, 0.5f, 0), Vec3(3, 0, 0), 100, c.mask, hit, c.triggers);
        if (c.expectedX < 0) {
            EXPECT_FALSE(found);
            continue;
        }
        // Stops the test on a miss, since the hit's fields mean nothing then.
        ASSERT_TRUE(found);
        EXPECT_NEAR(hit.Point.x, c.expectedX, 1e-3f);
        // The ray starts at x = 0 and runs along +X, so the distance equals the x of the face.
        EXPECT_NEAR(hit.Distance, c.expectedX, 1e-3f);
        EXPECT_NEAR(hit.Normal.x, -1, 1e-3f);
        EXPECT_NEAR(hit.Point.y, 0.5f, 1e-3f);
    }
    RaycastHit hit;
    EXPECT_FALSE(world.Raycast(Vec3(0, 0.5f, 0), Vec3(1, 0, 0), 1.5f, kAllLayers, hit)) << "max distance ends short of the wall";
}

TEST_F(QueryTest, RaycastAllListsEachColliderOnceNearestFirst) {
    // Created far before near, so a list in creation order would fail.
    Box("Far", Vec3(6.1f, 0, 0), Vec3(0.2f, 4, 4));
    Box("Near", Vec3(2.1f, 0, 0), Vec3(0.2f, 4, 4));
    Box("Trigger", Vec3(4.1f, 0, 0), Vec3(0.2f, 4, 4), true);
    std::vector<RaycastHit> hits;
    // The trigger between the walls is not counted, as this call leaves triggers out by default.
    // The assert also guards the indexing below.
    ASSERT_EQ(world.RaycastAll(Vec3(0), Vec3(1, 0, 0), 100, kAllLayers, hits), 2);
    EXPECT_EQ(hits[0].HitCollider->Owner()->Name(), "Near");
    EXPECT_EQ(hits[1].HitCollider->Owner()->Name(), "Far");
    EXPECT_LT(hits[0].Distance, hits[1].Distance);
}

TEST_F(QueryTest, RayFindsAColliderRiddenByARigidbodyAndItsBody) {
    BoxCollider* crate = Box("Crate", Vec3(3, 0.5f, 0), Vec3(1));
    auto* rb = crate->Owner()->AddComponent<Rigidbody>();
    RaycastHit hit;
    // Cast without a step after the body is added, so the query must already find the collider.
    // The crate spans x = 2.5 to 3.5.
    ASSERT_TRUE(world.Raycast(Vec3(0, 0.5f, 0), Vec3(1, 0, 0), 10, kAllLayers, hit));
    EXPECT_EQ(hit.HitCollider, crate);
    EXPECT_EQ(hit.HitRigidbody(), rb);
    EXPECT_NEAR(hit.Distance, 2.5f, 1e-3f);
}

// A row of walls (the level's tree), a crate on a rigid body (the moving
// tree, walked first) and a sphere: whichever is met first in the walk, the
// ray answers the nearest, and a hit it may not take shortens nothing.
TEST_F(QueryTest, RayAnswersTheNearestWhateverTheWalkMeetsFirst) {
    // Near faces stand at x = 4, 8, ... 80 and far faces 0.2 beyond. From x = 41 the next face is
    // 44, 3 away; back from 79 it is 76.2, 2.8 away.
    for (int i = 1; i <= 20; ++i) Box("Wall", Vec3(4.0f * i + 0.1f, 0, 0), Vec3(0.2f, 4, 4));
    BoxCollider* crate = Box("Crate", Vec3(1.5f, 0, 0), Vec3(1));
    crate->Owner()->AddComponent<Rigidbody>();
    crate->Owner()->SetLayer(3);
    Sphere("Ball", Vec3(-3, 0, 0), 0.5f)->Owner()->SetLayer(4);
    // Lies between the origin and the ball, whose near side is at x = -2.5; the ray must pass
    // through it and report 2.5.
    Box("Trigger", Vec3(-1, 0, 0), Vec3(0.2f, 4, 4), true);
    struct Case {
        const char* name;
        Vec3 origin, direction;
        LayerMask mask;
        float distance;
    } cases[] = {
        {"crate first", Vec3(0, 0, 0), Vec3(1, 0, 0), kAllLayers, 1.0f},
        {"crate left out", Vec3(0, 0, 0), Vec3(1, 0, 0), ~LayerBit(3), 4.0f},
        {"between walls", Vec3(41, 0, 0), Vec3(1, 0, 0), kAllLayers, 3.0f},
        {"back along the row", Vec3(79, 0, 0), Vec3(-1, 0, 0), kAllLayers, 2.8f},
        {"past the trigger to the ball", Vec3(0, 0, 0), Vec3(-1, 0, 0), kAllLayers, 2.5f},
        {"back from the far end to the crate", Vec3(3.5f, 0, 0), Vec3(-1, 0, 0), kAllLayers, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        ASSERT_TRUE(world.Raycast(c.origin, c.direction, 200, c.mask, hit));
        EXPECT_NEAR(hit.Distance, c.distance, 1e-3f);
    }
}

TEST_F(QueryTest, OverlapSphereReportsCollidersInCreationOrderWhateverTheirPlaceOrEnableOrder) {
    // Created A..E, laid out so that distance, position and broadphase order disagree.
    SphereCollider* a = Sphere("A", Vec3(2.5f, 0, 0), 0.5f);
    BoxCollider* b = Box("B", Vec3(-1, 0, 1), Vec3(1));
    SphereCollider* c = Sphere("C", Vec3(0, 0.2f, 0), 0.3f, true);
    SphereCollider* d = Sphere("D", Vec3(0, -2.6f, 0), 0.5f);
    // Its nearest point is 4.5 from the origin, outside the query radius of 3.
    SphereCollider* outside = Sphere("E", Vec3(5, 0, 0), 0.5f);
    d->Owner()->SetLayer(7);
    b->SetEnabled(false);
    b->SetEnabled(true); // re-enabled last: still second by creation

    std::vector<Collider*> found;
    // Unlike the ray calls above, an overlap with no trigger argument includes triggers, so C is
    // listed. Each call must also replace what the vector held, as the same one is reused below.
    world.OverlapSphere(Vec3(0), 3, kAllLayers, found);
    EXPECT_EQ(found, (std::vector<Collider*>{a, b, c, d}));

    world.OverlapSphere(Vec3(0), 3, kAllLayers, found, QueryTriggers::Ignore);
    EXPECT_EQ(found, (std::vector<Collider*>{a, b, d})) << "trigger left out on request";

    world.OverlapSphere(Vec3(0), 3, ~LayerBit(7), found);
    EXPECT_EQ(found, (std::vector<Collider*>{a, b, c})) << "layer 7 masked out";

    // Moving things around does not change the order.
    a->GetTransform().SetPosition(Vec3(0, 0, -2));
    // Steps once after the move, before the query. A is now 2 from the origin, still in range, so
    // only the order could change.
    Steps(1);
    world.OverlapSphere(Vec3(0), 3, kAllLayers, found);
    EXPECT_EQ(found, (std::vector<Collider*>{a, b, c, d}));
    EXPECT_EQ(std::count(found.begin(), found.end(), outside), 0);
}

TEST_F(QueryTest, SphereCastStopsWhereTheSphereFirstTouches) {
    Box("Wall", Vec3(5.5f, 0, 0), Vec3(1, 4, 4));
    RaycastHit hit;
    ASSERT_TRUE(world.SphereCast(Vec3(0), 0.5f, Vec3(1, 0, 0), 20, kAllLayers, hit));
    // Distance is how far the sphere's centre travels: the wall's face at x = 5 less the radius
    // 0.5. The point is on the wall itself.
    EXPECT_NEAR(hit.Distance, 4.5f, 0.01f);
    EXPECT_NEAR(hit.Point.x, 5.0f, 0.01f);
    EXPECT_NEAR(hit.Normal.x, -1, 1e-3f);
}

} // namespace
} // namespace arena::test
