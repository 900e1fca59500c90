/*
 * Tests how rigid bodies answer forces, explosions, Transform changes and being switched on or
 * off. The fixture turns gravity off so that velocities come from what a test applies, and the one
 * test about falling turns it back on. Ball builds a sphere collider first and then adds the body
 * to the same object. Forces are checked after a step of 0.02 s, whereas explosion impulses are
 * read back at once.
 */
#include <cmath>

#include "PhysicsFixture.h"

namespace arena::test {
namespace {

class RigidbodyTest : public PhysicsTest {
protected:
    void SetUp() override { world.SetGravity(Vec3(0)); }
    Rigidbody* Ball(const Vec3& at, float mass = 2) {
        auto* rb = Sphere("Ball", at, 0.5f)->Owner()->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        rb->SetAngularDrag(0);
        return rb;
    }
};

struct ModeCase {
    ForceMode mode;
    float expectedSpeed; // after one 0.02 s step, 10 units on a 2 kg body
};

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirOwnRule) {
    // With 10 units on 2 kg, Force gives 10 / 2 * 0.02 = 0.1 and Acceleration, which leaves out
    // mass, 0.2. Impulse gives 10 / 2 = 5 and VelocityChange the full 10, both without the time
    // step.
    const ModeCase cases[] = {
        {ForceMode::Force, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody* rb = Ball(Vec3(0));
        rb->AddForce(Vec3(10, 0, 0), c.mode);
        Steps(1);
        EXPECT_NEAR(rb->Velocity().x, c.expectedSpeed, 1e-4f);
        Steps(1);
        EXPECT_NEAR(rb->Velocity().x, c.expectedSpeed, 1e-4f) << "a force lasts one step only";
        // The next case puts its ball at the same spot, so this one has to go first or the two
        // would overlap.
        engine.GetScene().Clear();
    }
}

struct BlastCase {
    const char* name;
    Vec3 centre;          // of a ball of radius 0.5
    float radius;
    float upwards;
    Vec3 expectedVelocity; // 100 N s impulse on 2 kg: 50 m/s at full strength
};

TEST_F(RigidbodyTest, ExplosionFallsOffLinearlyToTheBodysNearestPointAndStopsAtTheRadius) {
    // Strength is 1 - distance / radius, measured to the ball's surface: a centre at 3 is 2.5
    // away, so 0.75 * 50 = 37.5. The upwards value of 3 turns the push to 45 degrees, as if it
    // came from 3 below, but the falloff still uses the original centre.
    const BlastCase cases[] = {
        {"nearest point 2.5 of 10 away", Vec3(3, 0, 0), 10, 0, Vec3(37.5f, 0, 0)},
        {"nearest point 5 of 10 away", Vec3(0, 0, -5.5f), 10, 0, Vec3(0, 0, -25)},
        {"touching the radius", Vec3(10.5f, 0, 0), 10, 0, Vec3(0)},
        {"beyond the radius", Vec3(12, 0, 0), 10, 0, Vec3(0)},
        {"radius 0 is full force anywhere", Vec3(40, 0, 0), 0, 0, Vec3(50, 0, 0)},
        {"upwards modifier lifts", Vec3(3, 0, 0), 10, 3, Vec3(37.5f, 37.5f, 0) / std::sqrt(2.0f)},
    };
    for (const BlastCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody* rb = Ball(c.centre);
        rb->AddExplosionForce(100, Vec3(0), c.radius, c.upwards, ForceMode::Impulse);
        const Vec3 v = rb->Velocity();
        EXPECT_NEAR(v.x, c.expectedVelocity.x, 1e-3f);
        EXPECT_NEAR(v.y, c.expectedVelocity.y, 1e-3f);
        EXPECT_NEAR(v.z, c.expectedVelocity.z, 1e-3f);
        engine.GetScene().Clear();
    }
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicBodies) {
    BoxCollider* pusher = Box("Pusher", Vec3(-2, 0, 0), Vec3(1));
    auto* kinematic = pusher->Owner()->AddComponent<Rigidbody>();
    kinematic->SetIsKinematic(true);
    kinematic->AddForce(Vec3(1000, 0, 0), ForceMode::Impulse); // ignored
    Rigidbody* ball = Ball(Vec3(0));
    // The last step leaves the pusher at x = 0 with its face at 0.5, so a ball of radius 0.5 must
    // have been driven to about x = 1.
    for (int i = 1; i <= 40; ++i) {
        pusher->GetTransform().SetPosition(Vec3(-2 + 0.05f * i, 0, 0));
        Steps(1);
    }
    EXPECT_NEAR(pusher->GetTransform().Position().x, 0.0f, 1e-5f) << "only the Transform moves it";
    EXPECT_GT(ball->Position().x, 0.9f) << "pushed ahead of the pusher";
}

TEST_F(RigidbodyTest, TeleportedBodyKeepsItsVelocityAndTurningItTurnsItsTransform) {
    Rigidbody* rb = Ball(Vec3(0));
    rb->SetVelocity(Vec3(1, 0, 0));
    Steps(1);
    rb->GetTransform().SetPosition(Vec3(0, 5, 0)); // code moves the object
    Steps(1);
    EXPECT_NEAR(rb->Position().y, 5.0f, 1e-4f);
    // The move put x back to 0, so 0.02 is the travel of the second step alone; keeping the first
    // step's travel would give 0.04.
    EXPECT_NEAR(rb->Position().x, 0.02f, 1e-4f);
    EXPECT_NEAR(rb->Velocity().x, 1.0f, 1e-4f);
    const Quat q = LookRotation(Vec3(1, 0, 0));
    rb->MoveRotation(q);
    EXPECT_NEAR(glm::dot(rb->GetTransform().Forward(), Vec3(1, 0, 0)), 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, RigidbodyAddedAfterItsColliderTakesItOverAndGivesItBackWhenRemoved) {
    world.SetGravity(Vec3(0, -9.81f, 0));
    BoxCollider* box = Box("Crate", Vec3(0, 5, 0), Vec3(1));
    Steps(5);
    EXPECT_EQ(box->GetTransform().Position().y, 5.0f) << "static without a body";
    auto* rb = box->Owner()->AddComponent<Rigidbody>();
    EXPECT_EQ(box->AttachedRigidbody(), rb);
    Steps(5);
    const float fallen = box->GetTransform().Position().y;
    EXPECT_LT(fallen, 5.0f);
    // Disabling the body is enough to release the collider; the component stays on the object.
    rb->SetEnabled(false);
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    Steps(5);
    // Exact equality is intended: a static box must not drift at all.
    EXPECT_EQ(box->GetTransform().Position().y, fallen) << "static again";
    RaycastHit hit;
    // The collider has to remain visible to queries after its body lets go of it.
    EXPECT_TRUE(world.Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 20, kAllLayers, hit));
    EXPECT_EQ(hit.HitCollider, box);
}

} // namespace
} // namespace arena::test
