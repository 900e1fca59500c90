#include <cmath>

#include "PhysicsFixture.h"

namespace arena::test {
namespace {

using ContactTest = PhysicsTest;

// What crosses the trigger.
enum class Mover { Controller, KinematicBody, StaticCollider };

struct TriggerCase {
    const char* name;
    Mover mover;
    bool triggerMovesToo; // the trigger itself follows its Transform each step
    int expectedEnters;   // after two visits
};

TEST_F(ContactTest, TriggerFiresOnceWhenEnteredBothWaysAndAgainAfterLeaving) {
    const TriggerCase cases[] = {
        {"controller into a static trigger", Mover::Controller, false, 2},
        {"kinematic body into a static trigger", Mover::KinematicBody, false, 2},
        {"controller and a moving trigger", Mover::Controller, true, 2},
        {"static collider never meets a static trigger", Mover::StaticCollider, false, 0},
    };
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine.GetScene().Clear();
        // Fills x from -1 to 1, so the stops at -1.5 and 1.5 on the path below are outside for
        // each mover's width.
        BoxCollider* trigger = Box("Trigger", Vec3(0, 1, 0), Vec3(2), true);
        auto* triggerLog = trigger->Owner()->AddComponent<ContactRecorder>();
        GameObject* moverObject = nullptr;
        Collider* moverCollider = nullptr;
        CharacterController* cc = nullptr;
        if (c.mover == Mover::Controller) {
            cc = Controller(Vec3(-5, 0.1f, 0));
            moverObject = cc->Owner();
            moverCollider = cc;
        } else {
            BoxCollider* box = Box("Mover", Vec3(-5, 1, 0), Vec3(0.8f));
            // A kinematic body follows its Transform and ignores gravity. Without a body the box
            // is a static collider, and two static colliders form no pair, hence the expected
            // zero.
            if (c.mover == Mover::KinematicBody) box->Owner()->AddComponent<Rigidbody>()->SetIsKinematic(true);
            moverObject = box->Owner();
            moverCollider = box;
        }
        auto* moverLog = moverObject->AddComponent<ContactRecorder>();
        // Visit: walk in from x = -5 to 0, stay, walk out to +5, come back in.
        const float path[] = {-5, -3, -1.5f, -0.5f, 0, 0, 0, 0, 0, 1.5f, 3, 5, 5, 3, 1.5f, 0, 0, 0};
        int entersAfterFirstStay = -1;
        for (int i = 0; i < static_cast<int>(std::size(path)); ++i) {
            // Move takes a displacement, so the current position is subtracted to land on the
            // path's next point.
            if (cc) cc->Move(Vec3(path[i], 0.1f, 0) - cc->GetTransform().Position());
            else moverObject->GetTransform().SetPosition(Vec3(path[i], 1, 0));
            // Shifts the trigger by 1 cm every other step, far too little to let the mover out, so
            // following its Transform must not count as a new entry.
            if (c.triggerMovesToo) trigger->GetTransform().SetPosition(Vec3(0, 1, 0.01f * static_cast<float>(i % 2)));
            Steps(1);
            // Index 8 is the last of the five steps spent at x = 0 on the first visit.
            if (i == 8) entersAfterFirstStay = static_cast<int>(triggerLog->Triggers.size());
        }
        EXPECT_EQ(entersAfterFirstStay, c.expectedEnters / 2) << "staying inside fires nothing more";
        ASSERT_EQ(static_cast<int>(triggerLog->Triggers.size()), c.expectedEnters);
        ASSERT_EQ(static_cast<int>(moverLog->Triggers.size()), c.expectedEnters);
        // Both sides get the event, each naming the other's collider.
        for (Collider* other : triggerLog->Triggers) EXPECT_EQ(other, moverCollider);
        for (Collider* other : moverLog->Triggers) EXPECT_EQ(other, trigger);
    }
}

// A static collider that has sat still since it entered the world (a level's
// wall) is met only by bodies and moving triggers; once it moves it meets
// whatever stands still as well.
enum class Visitor { KinematicTrigger, DynamicBody, WallMovedOntoStillTrigger };

TEST_F(ContactTest, LongStillStaticCollidersMeetWhatCanTouchThemAndStillThingsOnceMoved) {
    const struct {
        const char* name;
        Visitor visitor;
    } cases[] = {
        {"a kinematic trigger walks into the wall", Visitor::KinematicTrigger},
        {"a body made later falls onto the wall", Visitor::DynamicBody},
        {"the wall is moved onto a trigger that stood still", Visitor::WallMovedOntoStillTrigger},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine.GetScene().Clear();
        BoxCollider* wall = Box("Wall", Vec3(0, 1, 0), Vec3(2));
        auto* wallLog = wall->Owner()->AddComponent<ContactRecorder>();
        Steps(20); // the wall has long been still when the visitor appears
        Collider* visitor = nullptr;
        if (c.visitor == Visitor::DynamicBody) {
            visitor = Sphere("Ball", Vec3(0, 3, 0), 0.3f);
            visitor->Owner()->AddComponent<Rigidbody>();
        } else {
            visitor = Box("Sensor", Vec3(c.visitor == Visitor::KinematicTrigger ? -6.0f : 6.0f, 1, 0), Vec3(1), true);
            visitor->Owner()->AddComponent<Rigidbody>()->SetIsKinematic(true);
        }
        auto* visitorLog = visitor->Owner()->AddComponent<ContactRecorder>();
        Steps(20); // the sensor stands still long enough to count as still too
        const bool wallMoves = c.visitor == Visitor::WallMovedOntoStillTrigger;
        for (int i = 1; i <= 6 && c.visitor != Visitor::DynamicBody; ++i) {
            Collider* moved = wallMoves ? static_cast<Collider*>(wall) : visitor;
            moved->GetTransform().SetPosition(Vec3(wallMoves ? static_cast<float>(i) : -6.0f + static_cast<float>(i), 1, 0));
            Steps(1);
        }
        if (c.visitor == Visitor::DynamicBody) {
            Steps(20);
            ASSERT_EQ(wallLog->Collisions.size(), 1u);
            ASSERT_EQ(visitorLog->Collisions.size(), 1u);
            EXPECT_EQ(wallLog->Collisions[0].Other, visitor);
            EXPECT_EQ(visitorLog->Collisions[0].Other, wall);
        } else {
            ASSERT_EQ(wallLog->Triggers.size(), 1u);
            ASSERT_EQ(visitorLog->Triggers.size(), 1u);
            EXPECT_EQ(wallLog->Triggers[0], visitor);
            EXPECT_EQ(visitorLog->Triggers[0], wall);
        }
    }
}

TEST_F(ContactTest, FallingBoxReportsOneCollisionWithContactsAndNormalsFacingEachSide) {
    BoxCollider* floor = Floor();
    auto* floorLog = floor->Owner()->AddComponent<ContactRecorder>();
    BoxCollider* box = Box("Crate", Vec3(0, 2, 0), Vec3(1));
    auto* body = box->Owner()->AddComponent<Rigidbody>();
    auto* boxLog = box->Owner()->AddComponent<ContactRecorder>();

    int steps = 0;
    // The crate's underside starts 1.5 m up and needs about 28 steps of 0.02 s to land. The bound
    // only keeps a missing callback from looping forever.
    while (boxLog->Collisions.empty() && steps < 200) {
        Steps(1);
        ++steps;
    }
    ASSERT_EQ(boxLog->Collisions.size(), 1u);
    ASSERT_EQ(floorLog->Collisions.size(), 1u);
    EXPECT_LT(box->GetTransform().Position().y, 2.0f) << "the body drives its Transform";

    // This refers into the recorder's log, so everything about the impact is read before the
    // further steps below, which could add entries.
    const Collision& onBox = boxLog->Collisions[0];
    EXPECT_EQ(onBox.Other, floor);
    EXPECT_EQ(onBox.OtherRigidbody, nullptr);
    // The velocity is the other side's minus the receiver's own: the floor is at rest and the box
    // falls at over 5 m/s, so the box sees a positive y.
    EXPECT_GT(onBox.RelativeVelocity.y, 3.0f) << "the floor comes up at the falling box";
    ASSERT_GE(onBox.ContactCount, 1);
    for (int i = 0; i < onBox.ContactCount; ++i) {
        // Normals point from the other collider towards the receiver: up for the box, down for the
        // floor.
        EXPECT_NEAR(onBox.GetContact(i).Normal.y, 1, 1e-3f);
        EXPECT_NEAR(onBox.GetContact(i).Point.y, 0, 0.05f);
        // Contacts lie under the box's 0.5 m half width, with 1 cm to spare.
        EXPECT_LE(std::abs(onBox.GetContact(i).Point.x), 0.51f);
    }
    const Collision& onFloor = floorLog->Collisions[0];
    EXPECT_EQ(onFloor.Other, box);
    EXPECT_EQ(onFloor.OtherRigidbody, body);
    EXPECT_EQ(onFloor.ContactCount, onBox.ContactCount);
    EXPECT_NEAR(onFloor.GetContact(0).Normal.y, -1, 1e-3f);
    EXPECT_NEAR(onFloor.RelativeVelocity.y, -onBox.RelativeVelocity.y, 1e-4f);

    Steps(150); // comes to rest and falls asleep on the floor
    EXPECT_EQ(boxLog->Collisions.size(), 1u) << "resting contact is not a new one";
    EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.05f);
}

struct IgnoreCase {
    const char* name;
    bool ignorePair;
    bool ignoreLayers;
    bool restore; // ignored, then allowed again before anything touches
};

TEST_F(ContactTest, IgnoredPairsAndLayersNeitherTouchNorCallBack) {
    const IgnoreCase cases[] = {
        {"ignored pair", true, false, false},
        {"ignored layers", false, true, false},
        {"pair ignored, then allowed again", true, false, true},
        {"layers ignored, then allowed again", false, true, true},
    };
    for (const IgnoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine.GetScene().Clear();
        BoxCollider* floor = Floor();
        // Floor and trigger share layer 4, so one ignored layer pair, 9 with 4, covers both things
        // the crate could meet.
        floor->Owner()->SetLayer(4);
        // The underside is at -0.05, so the first step makes a real contact. Ignoring then has to
        // end a live pair and not merely prevent a new one.
        BoxCollider* crate = Box("Crate", Vec3(0, 0.45f, 0), Vec3(1)); // already touching the floor
        crate->Owner()->SetLayer(9);
        crate->Owner()->AddComponent<Rigidbody>();
        // Lies below the floor, from y = -4 to -2, so the crate gets there only by falling
        // through.
        BoxCollider* trigger = Box("Trigger", Vec3(0, -3, 0), Vec3(2), true);
        trigger->Owner()->SetLayer(4);
        auto* crateLog = crate->Owner()->AddComponent<ContactRecorder>();
        auto* triggerLog = trigger->Owner()->AddComponent<ContactRecorder>();
        Steps(1);
        if (c.ignorePair) {
            world.IgnoreCollision(*crate, *floor);
            world.IgnoreCollision(*crate, *trigger);
            // Asked in the opposite order from the call above, as the rule has no first and second
            // side; the layer check below does the same.
            EXPECT_TRUE(world.GetIgnoreCollision(*floor, *crate));
        }
        if (c.ignoreLayers) {
            world.IgnoreLayerCollision(9, 4);
            EXPECT_TRUE(world.GetIgnoreLayerCollision(4, 9));
        }
        // Lifts both kinds of rule whichever one the case set, so a layer rule from an earlier
        // case cannot hold the crate off the floor.
        if (c.restore) {
            world.IgnoreCollision(*crate, *floor, false);
            world.IgnoreCollision(*crate, *trigger, false);
            world.IgnoreLayerCollision(9, 4, false);
        }
        // Forgets the touch from before the rules were set; only what comes afterwards counts.
        crateLog->Collisions.clear();
        // Sixty steps are 1.2 s, a free fall of about 7 m, which carries an ignored crate past the
        // trigger and below -5.
        Steps(60);
        if (c.restore) {
            EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.05f) << "rests on the floor again";
            EXPECT_TRUE(triggerLog->Triggers.empty());
        } else {
            EXPECT_LT(crate->GetTransform().Position().y, -5.0f) << "fell through the floor and the trigger";
            EXPECT_TRUE(crateLog->Collisions.empty());
            EXPECT_TRUE(crateLog->Triggers.empty());
            EXPECT_TRUE(triggerLog->Triggers.empty());
        }
    }
}

TEST_F(ContactTest, IgnoringAPairIsForgottenWhenAColliderIsDisabled) {
    BoxCollider* a = Box("A", Vec3(0), Vec3(1));
    BoxCollider* b = Box("B", Vec3(5, 0, 0), Vec3(1));
    world.IgnoreCollision(*a, *b);
    // Leaving the world drops the rule, and coming back does not restore it. Code that disables a
    // collider for a while has to ignore the pair again.
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_FALSE(world.GetIgnoreCollision(*a, *b));
}

TEST_F(ContactTest, ReEnabledColliderIsBackInTheWorldAndEntersTriggersAgain) {
    BoxCollider* trigger = Box("Trigger", Vec3(0, 1, 0), Vec3(4), true);
    auto* log = trigger->Owner()->AddComponent<ContactRecorder>();
    CharacterController* cc = Controller(Vec3(0, 0, 0));
    Steps(2);
    ASSERT_EQ(log->Triggers.size(), 1u);

    RaycastHit hit;
    cc->SetEnabled(false);
    // One step without the controller ends its stay. After it is enabled again, being inside
    // counts as a fresh entry.
    Steps(1);
    // The ray also runs through the trigger, which is still in the world, so a miss shows that
    // this query passes over triggers.
    EXPECT_FALSE(world.Raycast(Vec3(-3, 1, 0), Vec3(1, 0, 0), 10, kAllLayers, hit));
    EXPECT_EQ(cc->Move(Vec3(1, 0, 0)), CollisionFlags::None) << "a disabled controller does not move";
    EXPECT_EQ(cc->GetTransform().Position().x, 0.0f);

    cc->SetEnabled(true);
    // No step lies between enabling and this ray: the collider is back at once, and the active
    // flag below acts just as directly.
    ASSERT_TRUE(world.Raycast(Vec3(-3, 1, 0), Vec3(1, 0, 0), 10, kAllLayers, hit));
    EXPECT_EQ(hit.HitCollider, cc);
    Steps(1);
    EXPECT_EQ(log->Triggers.size(), 2u) << "a new stay inside the trigger";

    // Deactivating the object takes the collider out as well.
    cc->Owner()->SetActive(false);
    EXPECT_FALSE(world.Raycast(Vec3(-3, 1, 0), Vec3(1, 0, 0), 10, kAllLayers, hit));
    cc->Owner()->SetActive(true);
    EXPECT_TRUE(world.Raycast(Vec3(-3, 1, 0), Vec3(1, 0, 0), 10, kAllLayers, hit));
}

TEST_F(ContactTest, ColliderOnAChildFollowsItsParentAndANewParent) {
    GameObject* first = Make("First", Vec3(10, 0, 0));
    GameObject* second = Make("Second", Vec3(-10, 0, 0), AngleAxis(90, kUp));
    GameObject* child = engine.GetScene().CreateObject("Child", &first->GetTransform());
    child->GetTransform().SetLocalPosition(Vec3(0, 0, 2));
    auto* box = child->AddComponent<BoxCollider>();

    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(Vec3(10, 5, 2), Vec3(0, -1, 0), 10, kAllLayers, hit));
    first->GetTransform().SetPosition(Vec3(20, 0, 0));
    // Stepped before the query, so the collider has taken over the parent's new position.
    Steps(1);
    ASSERT_TRUE(world.Raycast(Vec3(20, 5, 2), Vec3(0, -1, 0), 10, kAllLayers, hit)) << "followed the parent";
    EXPECT_EQ(hit.HitCollider, box);

    // Passing false keeps the local pose, so the child jumps to a new world position with its new
    // parent.
    child->GetTransform().SetParent(&second->GetTransform(), false);
    Steps(1);
    // Local (0, 0, 2) under a parent turned 90 degrees about Y lands at (-8, 0, 0).
    EXPECT_FALSE(world.Raycast(Vec3(20, 5, 2), Vec3(0, -1, 0), 10, kAllLayers, hit));
    ASSERT_TRUE(world.Raycast(Vec3(-8, 5, 0), Vec3(0, -1, 0), 10, kAllLayers, hit));
    EXPECT_EQ(hit.HitCollider, box);
}

TEST_F(ContactTest, CollidersOfOneObjectsParentsAndChildrenNeverMeet) {
    BoxCollider* crate = Box("Crate", Vec3(0, 3, 0), Vec3(1));
    crate->Owner()->AddComponent<Rigidbody>()->SetAngularDrag(0);
    GameObject* part = engine.GetScene().CreateObject("Part", &crate->GetTransform());
    part->AddComponent<BoxCollider>()->SetSize(Vec3(0.5f)); // inside the crate, follows it
    // The smaller box sits wholly inside the crate. If the two collided, the solver would push the
    // crate off the free-fall curve, which gives 3 - 1.82 = 1.18 after 30 steps.
    Steps(30);
    // Free fall with Bullet's integration: y = y0 - g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(crate->GetTransform().Position().y, 3 - 9.81f * 0.02f * 0.02f * 30 * 31 / 2, 0.01f);

    CharacterController* own = Controller(Vec3(10, 0, 0));
    GameObject* sensor = engine.GetScene().CreateObject("Sensor", &own->GetTransform());
    // A radius of 2 around the controller's feet overlaps its own capsule from the start, and
    // later also the controller 1 m away.
    auto* trigger = sensor->AddComponent<SphereCollider>();
    trigger->SetRadius(2);
    trigger->SetIsTrigger(true);
    auto* log = sensor->AddComponent<ContactRecorder>();
    Steps(2);
    EXPECT_TRUE(log->Triggers.empty()) << "its own controller is not an arrival";
    CharacterController* other = Controller(Vec3(11, 0, 0));
    // One step is enough for the newcomer, so the empty log above came from the family relation
    // and not from a trigger that failed to work.
    Steps(1);
    ASSERT_EQ(log->Triggers.size(), 1u);
    EXPECT_EQ(log->Triggers[0], other);
}

// Disables the other side's collider from inside its collision callback.
class Disabler : public Component {
public:
    // Takes effect while the pair's callbacks are still being delivered, so delivery has to check
    // again that both colliders are in the world before it calls the second side.
    void OnCollision(const Collision& c) override { c.Other->SetEnabled(false); }
};

TEST_F(ContactTest, PairWhoseColliderGoesAwayInACallbackIsDroppedQuietly) {
    BoxCollider* floor = Floor();
    floor->Owner()->AddComponent<Disabler>();
    BoxCollider* box = Box("Crate", Vec3(0, 1, 0), Vec3(1));
    box->Owner()->AddComponent<Rigidbody>();
    auto* boxLog = box->Owner()->AddComponent<ContactRecorder>();
    // Sits on the same object as the Disabler. The floor's recorder must still get its call
    // although the crate's collider is switched off during that same delivery.
    auto* floorLog = floor->Owner()->AddComponent<ContactRecorder>();
    Steps(60);
    // The floor hears first (created first) and disables the crate's collider:
    // the crate's own callback of that pair is dropped.
    EXPECT_EQ(floorLog->Collisions.size(), 1u);
    // The crate lands after about 16 steps and falls on without a collider, so no later step can
    // add a collision either.
    EXPECT_TRUE(boxLog->Collisions.empty());
    EXPECT_FALSE(box->InWorld());
    // Destroying an object with live pairs is fine too.
    engine.GetScene().Destroy(floor->Owner());
    // No expectation follows: getting through these steps without a crash is the check.
    Steps(5);
}

} // namespace
} // namespace arena::test
