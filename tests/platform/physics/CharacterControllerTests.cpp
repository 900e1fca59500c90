#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"

namespace arena::test {
namespace {

// The gap a resting controller keeps to a surface. On the floor the feet settle at y = 0.02, so
// controllers are placed there and expected heights add it.
constexpr float kSkin = 0.02f;
const Vec3 kWalk(0.05f, -0.03f, 0); // 2.5 m/s at 50 Hz, with a stick-to-ground push

// The Transform sits at the bottom of the capsule, not at its centre.
float Feet(const CharacterController* cc) { return cc->GetTransform().Position().y; }

class ControllerTest : public PhysicsTest {
protected:
    // A ramp rising toward +X from the floor line x = 1 at `degrees`, 4 m wide.
    BoxCollider* Ramp(float degrees, float length = 10) {
        // From the foot of the ramp the centre lies half the length up the slope, then half the 1
        // m thickness down along the slope's normal, which puts the top face exactly through (1,
        // 0, 0). At 30 degrees and length 10 that gives a centre near (5.58, 2.07, 0).
        const float a = glm::radians(degrees);
        const Vec3 along(std::cos(a), std::sin(a), 0), up(-std::sin(a), std::cos(a), 0);
        const Vec3 centre = Vec3(1, 0, 0) + along * (length / 2) - up * 0.5f;
        return Box("Ramp", centre, Vec3(length, 1, 4), false, AngleAxis(degrees, Vec3(0, 0, 1)));
    }
    // Height of the ramp's top face at x, valid from its foot at x = 1 onward: at 30 degrees and x
    // = 3 it is 2 * 0.577 = 1.15.
    static float RampHeight(float degrees, float x) { return (x - 1) * std::tan(glm::radians(degrees)); }
};

struct StairCase {
    const char* name;
    float stepHeight;
    int steps; // a flight of this many steps, each 0.6 deep, then a landing
    bool climbs;
};

// The cases bracket the 0.3 step offset: 0.3 itself is climbed and 0.45 is not. The flight rises
// 1.25 in total, which shows that the limit applies to each step and not to the whole climb.
TEST_F(ControllerTest, StepsUpLedgesUpToTheStepOffsetButNotWalls) {
    const StairCase cases[] = {
        {"one 0.3 step", 0.3f, 1, true},
        {"flight of 0.25 stairs", 0.25f, 5, true},
        {"1.0 wall", 1.0f, 1, false},
        {"0.45 ledge", 0.45f, 1, false},
    };
    for (const StairCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine.GetScene().Clear();
        Floor();
        // Each step is a solid block from the floor to its own height. In the flight, the fifth
        // starts at x = 3.4, is 1.25 high and runs 4 m, so the walk ends on the landing instead of
        // off its far side.
        for (int i = 0; i < c.steps; ++i) {
            const float h = c.stepHeight * static_cast<float>(i + 1);
            const float depth = i + 1 == c.steps ? 4.0f : 0.6f;
            Box("Step", Vec3(1 + 0.6f * static_cast<float>(i) + depth / 2, h / 2, 0), Vec3(depth, h, 4));
        }
        CharacterController* cc = Controller(Vec3(0, kSkin, 0));
        // The table's outcomes hold only for this offset, so a changed default stops the test
        // here.
        ASSERT_EQ(cc->StepOffset(), 0.3f);
        // A new controller has to touch down before the walk starts, otherwise the first move
        // could spoil alwaysGrounded.
        cc->Move(Vec3(0, -0.03f, 0));
        ASSERT_TRUE(cc->IsGrounded());
        bool alwaysGrounded = true;
        // Eighty moves of 0.05 m cover 4 m in the open, enough to pass the last riser at x = 3.4
        // and more than enough to reach a wall at x = 1.
        for (int i = 0; i < 80; ++i) {
            cc->Move(kWalk);
            alwaysGrounded = alwaysGrounded && cc->IsGrounded();
        }
        const Vec3 p = cc->GetTransform().Position();
        const float top = c.stepHeight * static_cast<float>(c.steps);
        if (c.climbs) {
            EXPECT_NEAR(p.y, top + kSkin, 0.01f);
            EXPECT_GT(p.x, 1 + 0.6f * static_cast<float>(c.steps - 1) + 0.2f) << "went on over the top";
            EXPECT_TRUE(alwaysGrounded) << "stepping keeps the controller on the ground";
        } else {
            EXPECT_NEAR(p.y, kSkin, 0.01f);
            // The face is at x = 1 and the position is the capsule's axis, so it must stop a
            // radius short of it.
            EXPECT_LT(p.x, 1 - cc->Radius());
            EXPECT_GT(p.x, 1 - cc->Radius() - 0.1f) << "walked right up to it";
        }
    }
}

TEST_F(ControllerTest, WalksUpAWalkableSlopeAndStandsStillOnIt) {
    Floor();
    Ramp(30);
    CharacterController* cc = Controller(Vec3(0, kSkin, 0));
    cc->Move(Vec3(0, -0.03f, 0));
    for (int i = 0; i < 80; ++i) {
        cc->Move(kWalk);
        ASSERT_TRUE(cc->IsGrounded()) << "frame " << i;
    }
    const Vec3 p = cc->GetTransform().Position();
    EXPECT_GT(p.y, 1.0f) << "climbed";
    // The capsule's lowest point rests on the slope a little below the centre line.
    EXPECT_NEAR(p.y, RampHeight(30, p.x), 0.25f);

    // Fifty pushes ask for 1.5 m of descent in total. Even a small slide per move would add up
    // past the 1 cm tolerance.
    for (int i = 0; i < 50; ++i) cc->Move(Vec3(0, -0.03f, 0));
    EXPECT_NEAR(cc->GetTransform().Position().x, p.x, 0.01f) << "does not slide down a walkable slope";
    EXPECT_NEAR(cc->GetTransform().Position().y, p.y, 0.01f);
    EXPECT_TRUE(cc->IsGrounded());
}

TEST_F(ControllerTest, SteepSlopeBlocksWalkingUpAndSlidesAControllerStandingOnIt) {
    Floor();
    Ramp(60);
    CharacterController* cc = Controller(Vec3(0, kSkin, 0));
    // The 60 degree ramp must be beyond the limit for the first two phases, and the later limit of
    // 65 must be above it.
    ASSERT_EQ(cc->SlopeLimit(), 45.0f);
    for (int i = 0; i < 80; ++i) cc->Move(kWalk);
    EXPECT_LT(Feet(cc), 0.1f) << "a 60 degree slope is a wall for a 45 degree limit";
    EXPECT_LT(cc->GetTransform().Position().x, 1.0f);
    EXPECT_TRUE(cc->IsGrounded()) << "on the floor at its foot";

    // Dropped onto the slope, gravity slides it down to the floor.
    cc->SetEnabled(false);
    // The position is set while the controller is disabled, so it enters the world afresh at the
    // drop point, about (3, 3.76, 0), instead of being moved there.
    cc->GetTransform().SetPosition(Vec3(3, RampHeight(60, 3) + 0.3f, 0));
    cc->SetEnabled(true);
    bool groundedOnSlope = false;
    for (int i = 0; i < 100; ++i) {
        cc->Move(Vec3(0, -0.1f, 0));
        // Feet above 0.5 m can only mean the slope. Without that condition the final landing on
        // the floor, which is rightly grounded, would count too.
        if (Feet(cc) > 0.5f && cc->IsGrounded()) groundedOnSlope = true;
    }
    EXPECT_FALSE(groundedOnSlope) << "a steep slope is not ground";
    EXPECT_NEAR(Feet(cc), kSkin, 0.01f);
    EXPECT_LT(cc->GetTransform().Position().x, 1.0f);
    EXPECT_TRUE(cc->IsGrounded());

    // With the limit raised above the slope it is ground again and can be climbed.
    cc->SetSlopeLimit(65);
    for (int i = 0; i < 60; ++i) cc->Move(kWalk);
    EXPECT_GT(Feet(cc), 0.5f);
}

struct WallCase {
    const char* name;
    bool corner;  // a second wall across the way at x = 3
    bool crowded; // many small boxes inside the wall, more than a move gathers at once
};

TEST_F(ControllerTest, SlidesAlongWallsWithoutPassingThemAndReportsTheHits) {
    const WallCase cases[] = {{"one wall", false, false}, {"corner", true, false}, {"crowded wall", false, true}};
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine.GetScene().Clear();
        Floor();
        BoxCollider* wall = Box("Wall", Vec3(0, 1.5f, 2.25f), Vec3(20, 3, 0.5f));
        if (c.corner) Box("Side", Vec3(3.25f, 1.5f, 0), Vec3(0.5f, 3, 20));
        // The pieces reach from z = 2.15 to 2.25, behind the wall's face at z = 2, so the crowded
        // case has to stop at the same limit as the plain one.
        if (c.crowded)
            for (int i = 0; i < 400; ++i)
                Box("Piece", Vec3(-2 + 0.02f * static_cast<float>(i), 0.3f + 0.005f * static_cast<float>(i % 50), 2.2f), Vec3(0.1f));
        CharacterController* cc = Controller(Vec3(0, kSkin, 0));
        auto* log = cc->Owner()->AddComponent<ContactRecorder>();
        // The walls' near faces are at z = 2 and x = 3; the capsule's axis can come no closer than
        // its radius.
        const float limitZ = 2 - cc->Radius(), limitX = 3 - cc->Radius();
        float maxZ = -1, maxX = -1;
        for (int i = 0; i < 100; ++i) {
            const CollisionFlags flags = cc->Move(Vec3(0.05f, -0.03f, 0.05f));
            const Vec3 p = cc->GetTransform().Position();
            // Keeps the furthest point of the whole walk, so entering a wall for a single move
            // fails the test even if the controller is pushed out again.
            maxZ = std::max(maxZ, p.z);
            maxX = std::max(maxX, p.x);
            // At 0.05 m a move, z = 2 is reached by move 40 and x = 3 by move 60 at the latest, so
            // from here each move must press against a wall.
            if (i > 60) {
                EXPECT_TRUE(Any(flags & CollisionFlags::Sides)) << "frame " << i;
            }
        }
        EXPECT_LE(maxZ, limitZ + 1e-3f) << "never inside the wall";
        EXPECT_GT(maxZ, limitZ - 0.05f) << "but right against it";
        if (c.corner) {
            EXPECT_LE(maxX, limitX + 1e-3f);
            EXPECT_GT(maxX, limitX - 0.05f);
        } else {
            // A hundred moves ask for 5 m along the wall, so little of the sideways motion may be
            // lost to contact.
            EXPECT_GT(cc->GetTransform().Position().x, 4.5f) << "kept sliding along the wall";
        }
        // The log can hold hits on other colliders as well, so the first one on the wall is looked
        // up.
        const auto wallHit = std::find_if(log->Hits.begin(), log->Hits.end(),
                                          [&](const ControllerColliderHit& h) { return h.HitCollider == wall; });
        ASSERT_NE(wallHit, log->Hits.end());
        EXPECT_EQ(wallHit->Controller, cc);
        // The normal points from the wall back to the controller, against the +z walk, and the
        // point lies on the wall's face.
        EXPECT_NEAR(wallHit->Normal.z, -1, 1e-3f);
        EXPECT_GT(wallHit->MoveDirection.z, 0.0f);
        EXPECT_NEAR(wallHit->Point.z, 2.0f, 0.01f);
    }
}

// A controller's moves keep what they found among the still things near it;
// a wall that appears, moves or goes away after that is met where it is now.
TEST_F(ControllerTest, MeetsAWallWhereItIsAfterItAppearsMovesOrGoes) {
    Floor();
    CharacterController* cc = Controller(Vec3(0, kSkin, 0));
    const auto walk = [&](int moves) {
        for (int i = 0; i < moves; ++i) {
            cc->Move(kWalk);
            Steps(1);
        }
        return cc->GetTransform().Position().x;
    };
    walk(10); // the floor has long been still, and the moves know it
    BoxCollider* wall = Box("Wall", Vec3(1.5f, 1.5f, 0), Vec3(0.2f, 3, 4));
    const float r = cc->Radius();
    EXPECT_NEAR(walk(40), 1.4f - r, 0.03f) << "stopped by the new wall";
    wall->GetTransform().SetPosition(Vec3(2.5f, 1.5f, 0));
    EXPECT_NEAR(walk(40), 2.4f - r, 0.03f) << "walked on to where it was moved";
    engine.GetScene().Destroy(wall->Owner());
    EXPECT_GT(walk(40), 3.0f) << "walked on through where it stood";
}

TEST_F(ControllerTest, GroundedWhileOnGroundNotInTheAirAndAgainAfterLanding) {
    Floor();
    CharacterController* cc = Controller(Vec3(0, 1, 0));
    cc->Move(Vec3(0, -0.1f, 0));
    EXPECT_FALSE(cc->IsGrounded());
    EXPECT_EQ(cc->Flags(), CollisionFlags::None);
    int frames = 1;
    // The bound ends the loop if the controller never lands; the frame count below then fails.
    while (!cc->IsGrounded() && frames < 50) {
        cc->Move(Vec3(0, -0.1f, 0));
        ++frames;
    }
    // Nine full moves bring the feet from 1.0 to 0.1, and the tenth is cut short after 0.08 by the
    // skin gap. The count starts at 1 for the move made before the loop.
    EXPECT_EQ(frames, 10) << "0.98 m to fall at 0.1 m a move";
    EXPECT_NEAR(Feet(cc), kSkin, 1e-3f);
    EXPECT_TRUE(Any(cc->Flags() & CollisionFlags::Below));

    cc->Move(Vec3(0));
    EXPECT_TRUE(cc->IsGrounded()) << "standing still stays grounded";
    Steps(1); // the engine's delta time is now 0.02 s
    cc->Move(Vec3(0.05f, 0, 0));
    // Velocity is distance moved over delta time: 0.05 / 0.02 = 2.5.
    EXPECT_NEAR(cc->Velocity().x, 2.5f, 1e-3f);
    EXPECT_NEAR(cc->Velocity().y, 0, 1e-3f);
    cc->Move(Vec3(0, 0.5f, 0));
    EXPECT_FALSE(cc->IsGrounded()) << "jumping";
    EXPECT_NEAR(Feet(cc), 0.5f + kSkin, 1e-3f);

    // A low ceiling stops the rise and is reported above.
    Box("Ceiling", Vec3(0, 3.0f, 0), Vec3(4, 0.2f, 4));
    const CollisionFlags flags = cc->Move(Vec3(0, 1.0f, 0));
    EXPECT_TRUE(Any(flags & CollisionFlags::Above));
    // The ceiling's underside is at 3.0 - 0.1 = 2.9, and the head stops a skin width below it.
    EXPECT_NEAR(Feet(cc) + cc->Height(), 2.9f - kSkin, 0.01f);
}

struct LedgeCase {
    const char* name;
    float drop;
    bool staysGrounded;
};

TEST_F(ControllerTest, WalkingOffALedgeSnapsDownSmallDropsAndFallsOffBigOnes) {
    const LedgeCase cases[] = {{"0.2 drop", 0.2f, true}, {"1.0 drop", 1.0f, false}};
    for (const LedgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine.GetScene().Clear();
        Floor();
        Box("Platform", Vec3(-2, c.drop / 2, 0), Vec3(4, c.drop, 4)); // edge at x = 0
        CharacterController* cc = Controller(Vec3(-1, c.drop + kSkin, 0));
        cc->Move(Vec3(0, -0.03f, 0));
        ASSERT_TRUE(cc->IsGrounded());
        bool groundedAfterEdge = true;
        for (int i = 0; i < 40; ++i) {
            cc->Move(kWalk);
            // Samples a stretch clear of the edge, where the platform no longer carries the
            // capsule. At 0.03 m a move a 1.0 drop takes over thirty moves, about 1.7 m of
            // walking, so that case is still in the air here.
            if (cc->GetTransform().Position().x > 0.5f && cc->GetTransform().Position().x < 0.8f)
                groundedAfterEdge = groundedAfterEdge && cc->IsGrounded();
        }
        EXPECT_EQ(groundedAfterEdge, c.staysGrounded);
    }
}

TEST_F(ControllerTest, HitsOnABodyCarryItsRigidbodyAndTheControllerDoesNotShoveIt) {
    Floor();
    BoxCollider* crate = Box("Crate", Vec3(1.5f, 0.5f, 0), Vec3(1));
    auto* rb = crate->Owner()->AddComponent<Rigidbody>();
    Steps(20); // settle
    // Taken after settling, so the last check measures only what the walking controller did to the
    // crate.
    const Vec3 rest = crate->GetTransform().Position();
    CharacterController* cc = Controller(Vec3(0, kSkin, 0));
    auto* log = cc->Owner()->AddComponent<ContactRecorder>();
    // Thirty moves ask for 1.5 m towards a face at x = 1, so the controller keeps pressing for a
    // while; the step after each move would show any push it passed on.
    for (int i = 0; i < 30; ++i) {
        cc->Move(kWalk);
        Steps(1);
    }
    const auto hit = std::find_if(log->Hits.begin(), log->Hits.end(),
                                  [&](const ControllerColliderHit& h) { return h.HitCollider == crate; });
    ASSERT_NE(hit, log->Hits.end());
    EXPECT_EQ(hit->HitRigidbody(), rb);
    EXPECT_LT(cc->GetTransform().Position().x, 1.0f - cc->Radius() + 0.01f);
    EXPECT_NEAR(crate->GetTransform().Position().x, rest.x, 0.01f);
}

// Controllers meet each other also between physics steps: each move sees
// where the other one has gone since the last step.
TEST_F(ControllerTest, TwoControllersWalkingHeadOnStopAtTouchingWithMovesBetweenSteps) {
    Floor();
    CharacterController* a = Controller(Vec3(-3, kSkin, 0));
    // Set 0.1 m off the other's line, so the contact is slightly oblique and distance has to be
    // measured in the ground plane, not along x alone.
    CharacterController* b = Controller(Vec3(3, kSkin, 0.1f));
    Steps(1);
    float closest = 10;
    // The pair closes 0.12 m per pass over a 6 m gap, so they meet before pass 50 and spend the
    // rest pushing at each other.
    for (int i = 0; i < 120; ++i) {
        a->Move(Vec3(0.06f, -0.03f, 0));
        b->Move(Vec3(-0.06f, -0.03f, 0));
        if (i % 3 == 2) Steps(1); // three moves to a step, as frames outrun the physics
        const Vec3 pa = a->GetTransform().Position(), pb = b->GetTransform().Position();
        closest = std::min(closest, std::hypot(pa.x - pb.x, pa.z - pb.z));
    }
    EXPECT_GT(closest, a->Radius() + b->Radius() - 1e-3f) << "never inside each other";
    EXPECT_LT(closest, a->Radius() + b->Radius() + 0.1f) << "but they did meet";
}

} // namespace
} // namespace arena::test
