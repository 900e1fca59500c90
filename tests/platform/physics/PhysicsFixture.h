#pragma once
// Shared set-up for the physics tests: an engine with a physics world, helpers
// that build boxes, spheres and controllers, and a component that records the
// callbacks it receives.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace arena::test {

// Records trigger, collision and controller-hit callbacks on its object.
class ContactRecorder : public Component, public IControllerHitReceiver {
public:
    std::vector<Collider*> Triggers;
    std::vector<Collision> Collisions;
    std::vector<ControllerColliderHit> Hits;
    void OnTriggerContact(Collider& other) override { Triggers.push_back(&other); }
    void OnCollision(const Collision& c) override { Collisions.push_back(c); }
    void OnControllerColliderHit(const ControllerColliderHit& hit) override { Hits.push_back(hit); }
};

class PhysicsTest : public ::testing::Test {
protected:
    Engine engine;
    PhysicsWorld& world = engine.AddSystem<PhysicsWorld>();

    GameObject* Make(const char* name, const Vec3& position, const Quat& rotation = Identity()) {
        GameObject* go = engine.GetScene().CreateObject(name);
        go->GetTransform().SetPositionAndRotation(position, rotation);
        return go;
    }
    BoxCollider* Box(const char* name, const Vec3& position, const Vec3& size, bool trigger = false,
                     const Quat& rotation = Identity()) {
        GameObject* go = Make(name, position, rotation);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    SphereCollider* Sphere(const char* name, const Vec3& position, float radius, bool trigger = false) {
        GameObject* go = Make(name, position);
        auto* s = go->AddComponent<SphereCollider>();
        s->SetRadius(radius);
        s->SetIsTrigger(trigger);
        return s;
    }
    // A 40 x 40 floor whose top face is at y = 0.
    BoxCollider* Floor() { return Box("Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40)); }
    // A controller whose feet are at `feet`: radius 0.4, height 1.8, centre 0.9 up.
    CharacterController* Controller(const Vec3& feet) {
        GameObject* go = Make("Controller", feet);
        auto* cc = go->AddComponent<CharacterController>();
        cc->SetRadius(0.4f);
        cc->SetHeight(1.8f);
        cc->SetCenter(Vec3(0, 0.9f, 0));
        return cc;
    }
    // Frames of 0.02 s: exactly one physics step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(0.02f);
    }
};

} // namespace arena::test
