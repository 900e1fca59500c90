/*
 * Checks the object tree: active flags, weak references, component lookups, sibling order,
 * re-parenting and the conversion between Euler angles and quaternions. The tree tests build small
 * hierarchies in a scene that belongs to the fixture's engine and read the result back through the
 * public calls. Most of them need no frame; only the weak reference test runs one, because
 * destruction is carried out at its end. The angle tests use no scene at all.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

using namespace arena;

namespace {

struct Marker : Component {
    // Tells apart two components of the same type when a search could return either.
    int value = 0;
};
struct Other : Component {};
// Not derived from Component, so a lookup by this type has to find it through the second base of
// the component that implements it.
struct IThing {
    virtual ~IThing() = default;
    virtual int Id() const = 0;
};
struct Thing : Component, IThing {
    int Id() const override { return 7; }
};

class ObjectModel : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.GetScene();
};

TEST_F(ObjectModel, ActiveUnderInactiveParentKeepsOwnFlag) {
    GameObject* parent = scene.CreateObject("parent");
    GameObject* child = scene.CreateObject("child", &parent->GetTransform());
    parent->SetActive(false);
    // Two states are kept: the object's own flag, which the parent does not touch, and the
    // effective one, which needs every ancestor to be active. That is why the child comes back by
    // itself when the parent does.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    // An object created under an inactive parent is inactive in the hierarchy from the start.
    GameObject* late = scene.CreateObject("late", &parent->GetTransform());
    EXPECT_FALSE(late->ActiveInHierarchy());
    parent->SetActive(true);
    EXPECT_TRUE(child->ActiveInHierarchy());
    // Re-parenting under an inactive object deactivates in the hierarchy.
    GameObject* off = scene.CreateObject("off");
    off->SetActive(false);
    child->GetTransform().SetParent(&off->GetTransform());
    EXPECT_FALSE(child->ActiveInHierarchy());
}

TEST_F(ObjectModel, WeakReferencesNoticeDestruction) {
    GameObject* go = scene.CreateObject("a");
    auto* m = go->AddComponent<Marker>();
    Ref<GameObject> goRef(go);
    Ref<Marker> mRef(m);
    // A reference to a derived type converts to one of its base and goes empty together with it.
    Ref<Component> baseRef = mRef;
    EXPECT_EQ(mRef.Get(), m);
    EXPECT_EQ(baseRef.Get(), static_cast<Component*>(m));
    scene.Destroy(go);
    engine.Frame(0.01f);
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(mRef);
    EXPECT_FALSE(baseRef);
    // Separates a reference that has lost its target from one that was never given any; both test
    // as false.
    EXPECT_TRUE(mRef.WasSet());
    // A new object that reuses the slot is not mistaken for the old one.
    GameObject* fresh = scene.CreateObject("b");
    // The old reference must stay empty here, even if the new object takes over the place of the
    // old one.
    EXPECT_NE(goRef.Get(), fresh);
    EXPECT_FALSE(Ref<GameObject>());
}

TEST_F(ObjectModel, ComponentLookupsOnObjectChildrenAndParents) {
    GameObject* root = scene.CreateObject("root");
    GameObject* mid = scene.CreateObject("mid", &root->GetTransform());
    GameObject* leaf = scene.CreateObject("leaf", &mid->GetTransform());
    auto* leafMarker = leaf->AddComponent<Marker>();
    auto* rootThing = root->AddComponent<Thing>();
    // Cuts the leaf off from searches downward that skip inactive objects. The searches upward
    // below start at the leaf and still pass through this object to the root.
    mid->SetActive(false);

    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr) << "inactive children are skipped";
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), leafMarker);
    EXPECT_EQ(leaf->GetComponentInParent<Thing>(), rootThing);
    EXPECT_EQ(leaf->GetComponentInParent<IThing>()->Id(), 7) << "interfaces are found too";
    EXPECT_EQ(root->GetComponent<Other>(), nullptr);

    std::vector<Marker*> all;
    root->GetComponentsInChildren(all, true);
    EXPECT_EQ(all.size(), 1u);
}

TEST_F(ObjectModel, SceneSearchFindsFirstActiveObjectOfType) {
    GameObject* a = scene.CreateObject("a");
    a->AddComponent<Marker>()->value = 1;
    GameObject* b = scene.CreateObject("b");
    b->AddComponent<Marker>()->value = 2;
    EXPECT_EQ(scene.FindFirstObjectOfType<Marker>()->value, 1);
    a->SetActive(false);
    EXPECT_EQ(scene.FindFirstObjectOfType<Marker>()->value, 2);
    // Moves the second object to the front while the first is inactive. Once both are active
    // again, creation order would give 1 and sibling order gives 2.
    b->GetTransform().SetAsFirstSibling();
    a->SetActive(true);
    EXPECT_EQ(scene.FindFirstObjectOfType<Marker>()->value, 2) << "sibling order decides";
    EXPECT_EQ(scene.FindFirstObjectOfType<Other>(), nullptr);
}

TEST_F(ObjectModel, ReparentingKeepsWorldPlaceOrLocalValues) {
    GameObject* p = scene.CreateObject("p");
    p->GetTransform().SetPosition({10, 0, 0});
    p->GetTransform().SetEulerAngles({0, 90, 0});
    p->GetTransform().SetLocalScale({2, 2, 2});
    GameObject* c = scene.CreateObject("c");
    c->GetTransform().SetPosition({10, 0, 5});

    // Keeping the world place means new local values: under a parent scaled by 2 the child needs a
    // local scale of 0.5 to keep a world scale of 1.
    c->GetTransform().SetParent(&p->GetTransform(), true);
    const Vec3 kept = c->GetTransform().Position();
    EXPECT_NEAR(kept.x, 10, 1e-4);
    EXPECT_NEAR(kept.z, 5, 1e-4);
    EXPECT_NEAR(c->GetTransform().LossyScale().x, 1, 1e-4);

    c->GetTransform().SetParent(nullptr, true);
    c->GetTransform().SetLocalPosition({0, 0, 5});
    c->GetTransform().SetParent(&p->GetTransform(), false);
    // Local (0,0,5) under a parent turned 90 degrees about Y and scaled 2.
    const Vec3 moved = c->GetTransform().Position();
    // The local 5 is scaled to 10, turned from +Z to +X by the parent's 90 degrees, and added to
    // the parent's x of 10, which gives 20.
    EXPECT_NEAR(moved.x, 20, 1e-4);
    EXPECT_NEAR(moved.z, 0, 1e-4);
    EXPECT_EQ(c->GetTransform().SiblingIndex(), 0);
}

TEST_F(ObjectModel, SiblingOrderCanBeChanged) {
    GameObject* p = scene.CreateObject("p");
    Transform& pt = p->GetTransform();
    GameObject* a = scene.CreateObject("a", &pt);
    GameObject* b = scene.CreateObject("b", &pt);
    GameObject* c = scene.CreateObject("c", &pt);
    // The order goes from a, b, c to c, a, b here, and the next line makes it c, b, a.
    c->GetTransform().SetSiblingIndex(0);
    a->GetTransform().SetAsLastSibling();
    EXPECT_EQ(pt.Child(0)->Owner(), c);
    EXPECT_EQ(pt.Child(1)->Owner(), b);
    EXPECT_EQ(pt.Child(2)->Owner(), a);
    EXPECT_EQ(pt.Find("b")->Owner(), b);
}

struct EulerCase {
    Vec3 degrees;
};
class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, AnglesSurviveQuaternionRoundTrip) {
    const Vec3 d = GetParam().degrees;
    const Quat q = EulerToQuat(d);
    const Quat back = EulerToQuat(QuatToEuler(q));
    // Compares rotations, not angles, since different angles can describe the same rotation. A
    // quaternion and its negative also do, so the dot product may be 1 or -1 and its absolute
    // value is tested.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5);
}
INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(EulerCase{{0, 0, 0}}, EulerCase{{0, 90, 0}}, EulerCase{{30, 45, 60}},
                                           EulerCase{{-20, 200, 10}}, EulerCase{{89, 10, 0}}, EulerCase{{90, 30, 0}}));

TEST(EulerConvention, YawTurnsForwardTowardRight) {
    const Vec3 f = EulerToQuat({0, 90, 0}) * kForward;
    EXPECT_NEAR(f.x, 1, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
    // Three different angles show that each returns on its own axis, which the comparison of
    // rotations above does not check.
    const Vec3 e = QuatToEuler(EulerToQuat({10, 20, 30}));
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    EXPECT_NEAR(e.z, 30, 1e-3);
}

} // namespace
