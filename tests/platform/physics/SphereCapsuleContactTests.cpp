// Sphere-capsule contacts in closed form agree with Bullet's general convex
// solver: the same pairs touch, at the same distance, normal and point, over
// random sizes, turns and places, with either shape first in the pair.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include <btBulletCollisionCommon.h>

#include "platform/physics/detail/SphereCapsuleAlgorithm.h"
#include "platform/physics/detail/State.h"

namespace arena::detail {
namespace {

struct Contact {
    bool touching = false;
    float distance = 0;
    btVector3 normal{0, 0, 0}; // on the capsule, toward the sphere
    btVector3 point{0, 0, 0};  // on the capsule
};

// A collision world holding one sphere and one capsule.
class Pair {
public:
    // `trigger`: the sphere is a trigger (what the closed form reads from
    // the object's info).
    Pair(bool closedForm, bool sphereFirst, bool trigger = false)
        : _dispatcher(&_config), _world(&_dispatcher, &_broadphase, &_config), _sphereFirst(sphereFirst) {
        if (closedForm) UseSphereCapsuleContacts(_dispatcher);
        _sphereInfo.trigger = trigger;
        _sphereObject.setUserPointer(&_sphereInfo);
        _capsuleObject.setUserPointer(&_capsuleInfo);
        _sphereObject.setCollisionShape(&_sphere);
        _capsuleObject.setCollisionShape(&_capsule);
        if (sphereFirst) {
            _world.addCollisionObject(&_sphereObject);
            _world.addCollisionObject(&_capsuleObject);
        } else {
            _world.addCollisionObject(&_capsuleObject);
            _world.addCollisionObject(&_sphereObject);
        }
    }
    ~Pair() {
        _world.removeCollisionObject(&_sphereObject);
        _world.removeCollisionObject(&_capsuleObject);
    }

    Contact Touch(float sphereRadius, const btVector3& sphereAt, float capsuleRadius, float capsuleHeight, const btTransform& capsulePose) {
        _sphere.setUnscaledRadius(sphereRadius);
        _capsule = btCapsuleShape(capsuleRadius, capsuleHeight);
        _sphereObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), sphereAt));
        _capsuleObject.setWorldTransform(capsulePose);
        _world.updateAabbs();
        _world.performDiscreteCollisionDetection();
        Contact c;
        for (int i = 0; i < _dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = _dispatcher.getManifoldByIndexInternal(i);
            if (m->getNumContacts() == 0) continue;
            const btManifoldPoint& p = m->getContactPoint(0);
            const bool capsuleIsB = m->getBody1() == &_capsuleObject;
            c.touching = true;
            c.distance = p.getDistance();
            c.normal = capsuleIsB ? p.m_normalWorldOnB : -p.m_normalWorldOnB;
            c.point = capsuleIsB ? p.getPositionWorldOnB() : p.getPositionWorldOnA();
        }
        return c;
    }

private:
    btDefaultCollisionConfiguration _config;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btCollisionWorld _world;
    btSphereShape _sphere{1};
    btCapsuleShape _capsule{1, 1};
    btCollisionObject _sphereObject, _capsuleObject;
    ObjectInfo _sphereInfo, _capsuleInfo;
    bool _sphereFirst;
};

TEST(SphereCapsuleContact, AgreesWithBulletsConvexSolver) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> unit(0, 1), sym(-1, 1);
    int touching = 0, apart = 0;
    for (const bool sphereFirst : {true, false}) {
        for (int i = 0; i < 3000; ++i) {
            // A fresh pair of worlds each time: no contact carried over from
            // the last case. Every other sphere is a trigger.
            Pair mine(true, sphereFirst, i % 2 == 0), bullet(false, sphereFirst);
            const float rs = 0.1f + (i % 7 == 0 ? 12.0f : 1.0f) * unit(rng); // some detection-sized spheres
            const float rc = 0.2f + 0.6f * unit(rng), height = 0.2f + 2 * unit(rng);
            const btTransform pose(btQuaternion(btVector3(sym(rng), sym(rng), sym(rng)).normalized(), 3.14159f * sym(rng)),
                                   btVector3(sym(rng), sym(rng), sym(rng)));
            const float reach = rs + rc + height * 0.5f;
            const btVector3 at = pose.getOrigin() + btVector3(sym(rng), sym(rng), sym(rng)) * reach;
            const Contact a = mine.Touch(rs, at, rc, height, pose);
            const Contact b = bullet.Touch(rs, at, rc, height, pose);
            if (a.touching != b.touching) {
                // Only a graze at the contact threshold may go either way.
                EXPECT_NEAR(a.touching ? a.distance : b.distance, 0.02f, 0.002f) << "case " << i;
                continue;
            }
            if (!a.touching) {
                ++apart;
                continue;
            }
            ++touching;
            EXPECT_NEAR(a.distance, b.distance, 2e-3f * (1 + rs)) << "case " << i;
            if (a.distance > -0.5f * std::min(rs, rc)) {
                // Deep inside, Bullet's penetration solver settles on any nearby direction.
                EXPECT_GT(a.normal.dot(b.normal), 0.99f) << "case " << i;
                EXPECT_LT((a.point - b.point).length(), 0.01f * (1 + rs)) << "case " << i;
            }
        }
    }
    EXPECT_GT(touching, 1500);
    EXPECT_GT(apart, 1500);
}

// A trigger's point is made afresh at every step: it goes as soon as the two
// part, even where the bodies move together (no stale point carried along).
TEST(SphereCapsuleContact, ATriggersContactGoesTheStepTheyPart) {
    for (const bool sphereFirst : {true, false}) {
        Pair pair(true, sphereFirst, true);
        const btTransform upright(btQuaternion::getIdentity(), btVector3(0, 0, 0));
        EXPECT_TRUE(pair.Touch(1, btVector3(1.5f, 0, 0), 0.6f, 1, upright).touching);
        EXPECT_TRUE(pair.Touch(1, btVector3(1.55f, 0.3f, 0), 0.6f, 1, upright).touching);
        EXPECT_FALSE(pair.Touch(1, btVector3(1.7f, 0.3f, 0), 0.6f, 1, upright).touching) << "a gap of 0.1";
        EXPECT_TRUE(pair.Touch(1, btVector3(0, 2.0f, 0), 0.6f, 1, upright).touching) << "on the end cap";
    }
}

} // namespace
} // namespace arena::detail
