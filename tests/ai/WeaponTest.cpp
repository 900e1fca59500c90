/*
 * Checks how weapons launch projectiles, how they judge a clear line of fire, and how the overlap
 * query under test filters colliders. Shots are examined right after firing, before a frame can
 * move them, so start position and velocity can be compared directly. The line-of-fire and overlap
 * tests build their own bodies on chosen layers, because layer masks decide what those queries
 * see. Weapons come either from loot picked up by a human or from hand-made settings when a test
 * needs a configuration of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "HumanScene.h"
#include "ai/PhysicsTools.h"
#include "ai/Projectile.h"
#include "ai/ProjectileScript.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using arena::Vec3;

// Pairs a weapon type with the projectile component its shots must carry.
struct WeaponCase {
    LootType type;
    bool bullet; // Projectile (types 1 and 3) or ProjectileScript (2 and 4)
};

class WeaponKinds : public ::testing::TestWithParam<WeaponCase> {};

// Fires once and inspects the pooled object that Fire returns. Exactly one of the two projectile
// components may be present, and it must name the human as its owner.
TEST_P(WeaponKinds, AShotIsTheProjectileKindOfTheWeaponTypeAndCarriesTheOwner) {
    MatchFixture f;
    ASSERT_NE(f.LoadFlatArena(), nullptr);
    Human* human = SpawnHuman(f, {0, 0, 0});
    f.Frames(1);
    human->PickUpLoot(GetParam().type);
    SimpleWeapon* weapon = human->CurrentWeapon();
    ASSERT_NE(weapon, nullptr);
    ASSERT_EQ(weapon->WeaponType(), GetParam().type);

    const Vec3 muzzle = weapon->ShootPoint()->GetTransform().Position();
    // The second argument of Fire lifts the target by 1, which cancels the -1 here. The offset
    // becomes (3, 0, 4) with length 5, so the unit direction is (0.6, 0, 0.8).
    const Vec3 target = muzzle + Vec3(3, -1, 4); // raised by 1 below: 5 m straight along (3, 0, 4)
    arena::GameObject* shot = weapon->Fire(target, 1);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetTransform().Position(), muzzle);
    EXPECT_EQ(shot->GetTransform().Rotation(), arena::Identity()) << "launched with no rotation";

    Projectile* bullet = shot->GetComponent<Projectile>();
    ProjectileScript* round = shot->GetComponent<ProjectileScript>();
    if (GetParam().bullet) {
        ASSERT_NE(bullet, nullptr);
        EXPECT_EQ(round, nullptr);
        // The same factor that multiplies the bullet damage in the projectile tests.
        EXPECT_FLOAT_EQ(bullet->DamageMult, 5);
        EXPECT_EQ(bullet->FromPlayer(), static_cast<IPlayer*>(human));
    } else {
        ASSERT_NE(round, nullptr);
        EXPECT_EQ(bullet, nullptr);
        EXPECT_EQ(round->FromPlayer(), static_cast<IPlayer*>(human));
    }
    const Vec3 v = shot->GetComponent<arena::Rigidbody>()->Velocity();
    // The weapon table is indexed by the loot type's value minus one, so the enumeration order and
    // the table order must agree.
    EXPECT_NEAR(glm::length(v), TemplateTuning::Get().gear.weapons[static_cast<int>(GetParam().type) - 1].projectileSpeed, 1e-3);
    // The dot product of two unit vectors is 1 only when they point the same way, so this checks
    // direction apart from speed.
    EXPECT_NEAR(glm::dot(glm::normalize(v), Vec3(0.6f, 0, 0.8f)), 1, 1e-5);
    EXPECT_EQ(weapon->BulletsCount(), Configuration::Data().WeaponBulletsCount()) << "firing spends nothing";
}

INSTANTIATE_TEST_SUITE_P(FourWeapons, WeaponKinds,
                         ::testing::Values(WeaponCase{LootType::Weapon_1, true}, WeaponCase{LootType::Weapon_2, false},
                                           WeaponCase{LootType::Weapon_3, true}, WeaponCase{LootType::Weapon_4, false}));

// Covers two edge cases of Fire: a target with no direction to it, which still yields a
// projectile, and a weapon type without a projectile kind, which yields null.
TEST(SimpleWeapon, ATargetPointAtTheMuzzleGivesAStillProjectile_AndATypeWithoutAKindFiresNothing) {
    MatchFixture f;
    ASSERT_NE(f.LoadFlatArena(), nullptr);
    Human* human = SpawnHuman(f, {0, 0, 0});
    f.Frames(1);
    human->PickUpLoot(LootType::Weapon_1);
    SimpleWeapon* weapon = human->CurrentWeapon();
    const Vec3 muzzle = weapon->ShootPoint()->GetTransform().Position();
    // Lifted by 1, this target lands on the muzzle itself. The direction has zero length, and the
    // shot must come out with zero velocity instead of the NaN that normalising such a vector
    // would give.
    arena::GameObject* shot = weapon->Fire(muzzle - Vec3(0, 1, 0), 1);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetComponent<arena::Rigidbody>()->Velocity(), Vec3(0));

    arena::GameObject* go = f.Scene().CreateObject("Odd");
    arena::GameObject* point = f.Scene().CreateObject("Muzzle", &go->GetTransform());
    SimpleWeapon::Settings s;
    // The projectile path and impulse are usable, so the type alone is the reason nothing is
    // fired.
    s.weaponType = LootType::Jump;
    s.projectile = "Prefabs/Projectiles/RifleBullet";
    s.projectileImpulse = 50;
    auto* odd = go->AddComponent<SimpleWeapon>();
    odd->Configure(s, point);
    ObjectPool* pool = PoolOf("Prefabs/Projectiles/RifleBullet");
    const auto spawns = pool->Spawns();
    EXPECT_EQ(odd->Fire({0, 0, 10}, 1), nullptr);
    // An unchanged count shows that no object was taken from the pool, not merely that null was
    // returned.
    EXPECT_EQ(pool->Spawns(), spawns);
}

// A body on the nextbots' layer, the only thing CanShoot counts as a clear shot.
arena::GameObject* NextbotBody(arena::Scene& scene, const Vec3& at) {
    arena::GameObject* go = scene.CreateObject("NextbotBody");
    go->SetLayer(Layers::Nextbot);
    go->SetTag("Nextbot");
    go->GetTransform().SetPosition(at);
    auto* c = go->AddComponent<arena::SphereCollider>();
    // With its centre raised to y = 1 the sphere sits at muzzle height, and its surface is 0.8 m
    // nearer than the object's position. The distances in the cases below depend on this.
    c->SetRadius(0.8f);
    c->SetCenter({0, 1, 0});
    return go;
}

// One arrangement of target and optional wall along the line from the muzzle, with the expected
// answer.
struct LineOfFireCase {
    const char* what;
    float targetDistance; // metres along +x from the muzzle
    float wallAt;         // metres; 0: no wall
    bool clear;
};

class LineOfFire : public ::testing::TestWithParam<LineOfFireCase> {};

// Everything lies on a line along +x at height 1: the muzzle is there already, and the second
// argument of CanShoot lifts the target point to match.
TEST_P(LineOfFire, CanShootIsTrueOnlyWhenTheFirstHitWithinRangeIsOffLayerZero) {
    MatchFixture f;
    ASSERT_NE(f.LoadFlatArena({40}), nullptr);
    arena::GameObject* weaponObject = f.Scene().CreateObject("Weapon");
    arena::GameObject* muzzle = f.Scene().CreateObject("Muzzle", &weaponObject->GetTransform());
    muzzle->GetTransform().SetPosition({-20, 1, 0});
    SimpleWeapon::Settings s;
    // Layer zero has to be in the mask; otherwise the query would look through walls and the
    // blocked case would count as clear.
    s.checkCanShootMask = arena::LayerBit(Layers::Default) | arena::LayerBit(Layers::Nextbot);
    auto* weapon = weaponObject->AddComponent<SimpleWeapon>();
    weapon->Configure(s, muzzle);

    const LineOfFireCase& c = GetParam();
    arena::GameObject* target = NextbotBody(f.Scene(), {-20 + c.targetDistance, 0, 0});
    if (c.wallAt > 0) {
        arena::GameObject* wall = f.Scene().CreateObject("Wall");
        // Centred at 1.5 and 3 m tall, the wall spans heights 0 to 3 and so crosses the line at
        // height 1.
        wall->GetTransform().SetPosition({-20 + c.wallAt, 1.5f, 0});
        wall->AddComponent<arena::BoxCollider>()->SetSize({0.2f, 3, 3});
    }
    f.Frames(1);
    EXPECT_EQ(weapon->CanShoot(target, 1), c.clear) << c.what;
}

// Range counts to the surface: 29.7 - 0.8 = 28.9 m is within 30, while 32 - 0.8 = 31.2 m is not.
// Tests are named by index because the descriptions contain spaces and commas, which test names
// can't.
INSTANTIATE_TEST_SUITE_P(Cases, LineOfFire,
                         ::testing::Values(LineOfFireCase{"open line, 10 m", 10, 0, true},
                                           LineOfFireCase{"body surface 1 m short of 30 m", 29.7f, 0, true},
                                           LineOfFireCase{"beyond 30 m, nothing else on the mask", 32, 0, false},
                                           LineOfFireCase{"wall on layer 0 in front", 10, 5, false},
                                           LineOfFireCase{"wall behind the target", 10, 15, true}),
                         [](const auto& info) { return std::to_string(info.index); });

// Four spheres sit 1 m from the query point, inside its reach of 2, and differ in tag, layer and
// trigger flag. The fifth is 9 m away and must not be found.
TEST(PhysicsTools, CheckTriggerKeepsOnlyTaggedCollidersOnTheMaskInTheOrderFound) {
    MatchFixture f;
    ASSERT_NE(f.LoadFlatArena(), nullptr);
    auto make = [&](const char* tag, int layer, const Vec3& at, bool trigger) {
        arena::GameObject* go = f.Scene().CreateObject(tag);
        go->SetTag(tag);
        go->SetLayer(layer);
        go->GetTransform().SetPosition(at);
        auto* c = go->AddComponent<arena::SphereCollider>();
        c->SetRadius(0.5f);
        c->SetIsTrigger(trigger);
        return c;
    };
    arena::Collider* a = make("Nextbot", Layers::Nextbot, {1, 1, 0}, false);
    arena::Collider* b = make("Other", Layers::Nextbot, {0, 1, 1}, true);
    arena::Collider* c = make("Nextbot", Layers::Nextbot, {-1, 1, 0}, true);
    arena::Collider* d = make("Nextbot", Layers::Default, {0, 1, -1}, false);
    make("Nextbot", Layers::Nextbot, {9, 1, 0}, false); // out of reach
    f.Frames(1);

    using Velkaro::Tools::Physics::CheckTrigger;
    // Bit 19 written out as a number, which ties the test to the nextbot layer's actual index.
    const arena::LayerMask nextbots = 0x80000;
    // Vector equality also checks order. The trigger c is kept, so being a trigger does not
    // exclude a collider.
    EXPECT_EQ(CheckTrigger({0, 1, 0}, 2, nextbots, "Nextbot"), (std::vector<arena::Collider*>{a, c}));
    EXPECT_EQ(CheckTrigger({0, 1, 0}, 2, nextbots, ""), (std::vector<arena::Collider*>{a, b, c}));
    // Without a mask or tag, other colliders of the arena may be returned too, so the four are
    // looked up one by one instead of comparing whole lists.
    const std::vector<arena::Collider*> all = CheckTrigger({0, 1, 0}, 2);
    for (arena::Collider* x : {a, b, c, d}) EXPECT_NE(std::find(all.begin(), all.end(), x), all.end());
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(),
                               [](const arena::Collider* x, const arena::Collider* y) { return x->CreationOrder() < y->CreationOrder(); }));
}

} // namespace
