/*
 * Checks what bullets and exploding rounds do to the bodies they meet in a flat arena that is
 * stepped frame by frame. Each test loads the arena, places bodies, sets a projectile moving and
 * advances the simulation, then judges the outcome from recorded hits, pool counters and body
 * velocities. Pools are asked for only after the arena has loaded, and explosions are counted
 * against a number read beforehand.
 */
#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include "HumanScene.h"
#include "ai/Projectile.h"
#include "ai/ProjectileScript.h"
#include "content/ImpactEffects.h"
#include "content/ProjectileTemplates.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "player/Player.h"

namespace {

using arena::Vec3;

// Takes a bullet from its pool and sets nothing but its velocity, so no weapon gives it a
// multiplier or an owner. The pool and the Rigidbody are used without a null check, so both must
// exist.
arena::GameObject* LaunchBullet(const Vec3& from, const Vec3& velocity) {
    arena::GameObject* shot = PoolOf(Content::kRifleBulletPath)->Spawn(from, arena::Identity());
    shot->GetComponent<arena::Rigidbody>()->SetVelocity(velocity);
    return shot;
}

TEST(Projectile, ABulletDealsBulletDamageTimesItsMultiplierToTheNextbotItHits) {
    MatchFixture f;
    ASSERT_NE(f.LoadFlatArena(), nullptr);
    // From here one dummy is about 11.4 m away and the other 13 m, so the single Fire call below
    // is what sends a weapon bullet.
    Human* human = SpawnHuman(f, {0, 0, -5});
    TargetDummy* fromWeapon = NextbotDummy(f, {-3, 0, 6}); // beyond the human's 8 m search
    TargetDummy* plain = NextbotDummy(f, {12, 0, 0});
    f.Frames(1);
    human->PickUpLoot(LootType::Weapon_1);
    human->CurrentWeapon()->Fire(fromWeapon->GetTransform().Position(), 1);
    // Has 6 m to cover at 60 m/s, about 0.1 s, well within the limit of the wait below.
    LaunchBullet({12, 1, -6}, {0, 0, 60}); // a bullet nobody fired: multiplier 1, no attacker
    ASSERT_TRUE(f.RunUntil([&] { return !fromWeapon->hits.empty() && !plain->hits.empty(); }, 1));
    // Extra frames give a second hit from the same bullet time to show; the counts below demand
    // exactly one each.
    f.Frames(5);

    ASSERT_EQ(fromWeapon->hits.size(), 1u);
    EXPECT_FLOAT_EQ(fromWeapon->hits[0].size, BulletDamage() * 5);
    EXPECT_EQ(fromWeapon->hits[0].from, static_cast<IPlayer*>(human));
    ASSERT_EQ(plain->hits.size(), 1u);
    EXPECT_FLOAT_EQ(plain->hits[0].size, BulletDamage());
    EXPECT_EQ(plain->hits[0].from, nullptr);
    EXPECT_GT(PoolOf(Content::kBloodImpactPath)->Spawns(), 1u) << "a nextbot hit leaves blood";
    EXPECT_EQ(PoolOf(Content::kRifleBulletPath)->ActiveCount(), 0) << "both bullets removed on impact";
}

// One body placed between the bullet and the nextbot, and whether the bullet should get past it.
struct InTheWayCase {
    // Selects how the body is built, and also serves as the test's name suffix.
    const char* tag;
    bool passes;
};

class InTheWay : public ::testing::TestWithParam<InTheWayCase> {};

// The bullet starts at z = -5 and would reach the body at z = 0 after about 0.08 s and the nextbot
// at z = 6 after about 0.18 s. Half a second is therefore ample, and no hit by then means the body
// stopped it.
TEST_P(InTheWay, BulletsPassThroughTheLocalPlayerButNotThroughOtherBodies) {
    MatchFixture f;
    ASSERT_NE(f.LoadFlatArena(), nullptr);
    // The player case uses a player spawned by the level; any other tag goes on a plain dummy.
    if (std::string(GetParam().tag) == "Player") f.CurrentLevel()->SpawnPlayer(Configuration::PlayerType::Human, {0, 0, 0});
    else TargetDummy::Make(f.Scene(), GetParam().tag, {0, 0, 0});
    TargetDummy* nextbot = NextbotDummy(f, {0, 0, 6});
    f.Frames(1);
    LaunchBullet({0, 1, -5}, {0, 0, 60});
    f.Run(0.5);
    EXPECT_EQ(nextbot->hits.size(), GetParam().passes ? 1u : 0u) << GetParam().tag;
}

// The tag becomes part of the test name, so tags must be unique and contain no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Bodies, InTheWay, ::testing::Values(InTheWayCase{"Player", true}, InTheWayCase{"Human", false}),
                         [](const auto& info) { return std::string(info.param.tag); });

// A loose crate resting on the ground.
arena::Rigidbody* Crate(arena::Scene& scene, const char* tag, const Vec3& at) {
    arena::GameObject* go = scene.CreateObject("Crate");
    go->SetTag(tag);
    go->GetTransform().SetPosition(at);
    // The box reaches 0.25 m from its centre, hence the height of 0.25 for crates that should rest
    // on the ground.
    go->AddComponent<arena::BoxCollider>()->SetSize(Vec3(0.5f));
    return go->AddComponent<arena::Rigidbody>();
}

TEST(ProjectileScript, ABlastDamagesEveryNextbotInReachOnceCreditingTheShooterAndSparesPlayerColliders) {
    MatchFixture f;
    ASSERT_NE(f.LoadFlatArena(), nullptr);
    // Distances follow the tuned radius, so the dummies keep their places inside or outside the
    // blast when the tuning changes.
    const float radius = TemplateTuning::Get().gear.grenade.radius;
    TargetDummy* shooter = TargetDummy::Make(f.Scene(), "Human", {15, 0, 15});
    TargetDummy* near = NextbotDummy(f, {radius * 0.5f, 0, 0});
    TargetDummy* edge = NextbotDummy(f, {0, 0, radius - 0.5f}); // capsule surface inside the radius
    TargetDummy* dead = NextbotDummy(f, {-radius * 0.5f, 0, 0}, 0);
    TargetDummy* far = NextbotDummy(f, {0, 0, -(radius + 1)});
    arena::Rigidbody* loose = Crate(f.Scene(), "Untagged", {1.5f, 0.25f, 1.5f});
    // Mirrors the loose crate across x = 0, equally far from the round, so only the tag can
    // explain a different push.
    arena::Rigidbody* player = Crate(f.Scene(), "Player", {-1.5f, 0.25f, 1.5f});
    // Any leftover falling speed would blur the velocity checks at the end, where the tagged crate
    // must stay under 0.05.
    f.Run(0.5); // the crates settle

    arena::GameObject* round = PoolOf(Content::kGrenadePath)->Spawn({0, 1, 0}, arena::Identity());
    round->GetComponent<ProjectileScript>()->SetFromPlayer(shooter);
    ObjectPool* explosions = PoolOf(Content::kExplosionPath);
    const auto before = explosions->Spawns();
    ASSERT_TRUE(f.RunUntil([&] { return explosions->Spawns() > before; }, 2));
    f.Frames(3);

    EXPECT_EQ(explosions->Spawns(), before + 1);
    EXPECT_FALSE(round->ActiveSelf()) << "a blast that reached a nextbot removes the round at once";
    for (TargetDummy* d : {near, edge}) {
        ASSERT_EQ(d->hits.size(), 1u);
        EXPECT_FLOAT_EQ(d->hits[0].size, BulletDamage() * 5);
        EXPECT_EQ(d->hits[0].from, static_cast<IPlayer*>(shooter));
    }
    ASSERT_EQ(dead->hits.size(), 1u) << "called, and ignored by the dead";
    EXPECT_EQ(dead->TakenHits(), 0);
    EXPECT_TRUE(far->hits.empty());
    EXPECT_GT(glm::length(loose->Velocity()), 1.0f) << "loose bodies are pushed";
    EXPECT_LT(glm::length(player->Velocity()), 0.05f) << "colliders tagged Player are left alone";
}

// Derives the push from the geometry at the moment of impact and compares it with the crate's
// speed. With the round near (0, 1, 3.8), the crate's closest point is about 20.6 m away, so the
// force fades to 12500 * (1 - 20.6 / 50), roughly 7350 N.
TEST(ProjectileScript, AtDefaultPowerABlastPushesWith12500NewtonsFadingOverTheRadius) {
    MatchFixture f;
    ASSERT_NE(f.LoadFlatArena({60}), nullptr);
    arena::GameObject* wall = f.Scene().CreateObject("Wall");
    wall->GetTransform().SetPosition({0, 1, 4});
    wall->AddComponent<arena::BoxCollider>()->SetSize({2, 2, 0.2f});
    arena::Rigidbody* loose = Crate(f.Scene(), "Untagged", {20, 6, 0});
    loose->SetUseGravity(false);

    // A round with the component's defaults (radius 50, power 250), heavy so
    // that its own launch push (5000 N) barely moves it.
    arena::GameObject* go = f.Scene().CreateObject("Round");
    go->GetTransform().SetPosition({0, 1, 0});
    auto* body = go->AddComponent<arena::Rigidbody>();
    body->SetMass(100);
    body->SetUseGravity(false);
    go->AddComponent<arena::BoxCollider>()->SetSize(Vec3(0.2f));
    go->AddComponent<arena::MeshRenderer>();
    auto* round = go->AddComponent<ProjectileScript>();
    body->SetVelocity({0, 0, 5});
    ASSERT_TRUE(f.RunUntil([&] { return round->HasCollided(); }, 2));
    // Positions are read before more frames run, while the crate is still where the blast finds
    // it.
    const Vec3 centre = go->GetTransform().Position();
    const arena::Bounds b = loose->GetBounds();
    const Vec3 direction = glm::normalize(loose->WorldCenterOfMass() - (centre - Vec3(0, 3, 0)));
    f.Frames(3);

    // The fade uses the nearest point of the crate's box, while the direction above uses its
    // centre of mass.
    const float distance = glm::length(glm::clamp(centre, b.Min, b.Max) - centre);
    // Force times one fixed step over mass gives the speed gained; with gravity off, nothing else
    // adds to it.
    const float expected = 12500 * (1 - distance / 50) * arena::Time::FixedDeltaTime() / loose->Mass();
    EXPECT_NEAR(glm::length(loose->Velocity()), expected, expected * 0.01f);
    EXPECT_GT(glm::dot(glm::normalize(loose->Velocity()), direction), 0.999f) << "pushed from 3 m below the centre";
}

TEST(ProjectileScript, ARoundTouchingSomethingWithin015SecondsOfLaunchDoesNotExplode) {
    MatchFixture f;
    ASSERT_NE(f.LoadFlatArena(), nullptr);
    TargetDummy* nextbot = NextbotDummy(f, {1.5f, 0, 0});
    f.Frames(1);
    ObjectPool* explosions = PoolOf(Content::kExplosionPath);
    const auto before = explosions->Spawns();
    arena::GameObject* go = PoolOf(Content::kGrenadePath)->Spawn({0, 0.4f, 0}, arena::Identity());
    // Falls 0.4 m at 12 m/s, so it touches the ground after about 0.03 s, long before it is armed.
    go->GetComponent<arena::Rigidbody>()->SetVelocity({0, -12, 0});
    auto* round = go->GetComponent<ProjectileScript>();
    f.Run(0.12);
    EXPECT_FALSE(round->CanExplode());
    EXPECT_FALSE(round->HasCollided());
    EXPECT_EQ(explosions->Spawns(), before);
    EXPECT_TRUE(nextbot->hits.empty());
    // Brings the total to 0.22 s, past the 0.15 s arming delay.
    f.Run(0.1);
    EXPECT_TRUE(round->CanExplode()) << "armed 0.15 s after its first frame";
}

} // namespace
