/*
 * Checks a human's behaviour in a running match: pick-ups, outline, damage and kill credit,
 * ragdoll and respawn, arm pose, nickname and the effect of the match status. Each test builds its
 * own MatchFixture, loads a level, spawns what it needs and runs at least a frame before it acts.
 * Time moves only through the fixture's Frames, Run and RunUntil, so the order of these calls and
 * the seconds passed to them are part of what is tested. Saved counters are compared with values
 * read earlier in the same test, not with fixed numbers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "HumanScene.h"
#include "ai/HumanPose.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Outline.h"
#include "platform/render/TextLabel3D.h"
#include "player/Player.h"
#include "save/Saves.h"
#include "ui/LeaderboardWindow.h"

namespace {

using arena::Vec3;
using Side = Configuration::PlayerType;

// The animator's weapon number equals the index of the weapon in hand, and is -1 with none.
int WeaponPose(const Human* h) { return h->GetAnimator()->GetInteger("WeaponType"); }
int Bullets() { return Configuration::Data().WeaponBulletsCount(); }

// ---- Pick-ups -------------------------------------------------------------

struct PickUpCase {
    const char* what;
    LootType held;      // picked up first (Jump: nothing held)
    LootType picked;
    int weaponIndex;    // expected in hand afterwards, -1: none
    int bullets;        // expected in that weapon
};

// Parameterized by what is held first and what is picked up next.
class PickUps : public ::testing::TestWithParam<PickUpCase> {};

// The same weapon adds up, 30 + 30 = 60, while another weapon starts at 30 and the one put away
// drops to 0.
TEST_P(PickUps, AWeaponPickUpAddsBulletsToTheSameWeaponAndSwapsToAnother) {
    const PickUpCase& c = GetParam();
    MatchFixture f;
    ASSERT_NE(f.LoadFlatArena(), nullptr);
    Human* h = SpawnHuman(f, {0, 0, 0});
    // The first frame runs the human's own start before the test touches it.
    f.Frames(1);
    // Jump only marks empty hands here and is not picked up, so the first case starts with neither
    // weapon nor fuel.
    if (c.held != LootType::Jump) h->PickUpLoot(c.held);
    h->PickUpLoot(c.picked);

    ASSERT_NE(h->CurrentWeapon(), nullptr) << c.what;
    EXPECT_EQ(h->CurrentWeapon(), h->Weapons()[static_cast<std::size_t>(c.weaponIndex)]) << c.what;
    EXPECT_EQ(h->CurrentWeapon()->BulletsCount(), c.bullets) << c.what;
    EXPECT_EQ(WeaponPose(h), c.weaponIndex) << c.what;
    // Exactly one weapon object may be active. The others must be hidden and empty, so a swap
    // cannot leave bullets behind in the old weapon.
    for (std::size_t i = 0; i < h->Weapons().size(); ++i) {
        const bool inHand = static_cast<int>(i) == c.weaponIndex;
        EXPECT_EQ(h->Weapons()[i]->Owner()->ActiveSelf(), inHand) << c.what << ", weapon " << i;
        if (!inHand) {
            EXPECT_EQ(h->Weapons()[i]->BulletsCount(), 0) << c.what << ", weapon " << i;
        }
    }
}

// The cases are named by number because gtest names take no spaces or punctuation. The
// descriptions appear in the failure messages instead.
INSTANTIATE_TEST_SUITE_P(Rules, PickUps,
                         ::testing::Values(PickUpCase{"first weapon", LootType::Jump, LootType::Weapon_4, 3, 30},
                                           PickUpCase{"same weapon again", LootType::Weapon_2, LootType::Weapon_2, 1, 60},
                                           PickUpCase{"another weapon", LootType::Weapon_2, LootType::Weapon_3, 2, 30}),
                         [](const auto& info) { return std::to_string(info.index); });

// Fuel is set to the full amount and not added up, unlike the bullets of a repeated weapon.
TEST(HumanPickUps, AJumpPickUpRefillsTheFuelToJumpTimeEvenWithFuelLeftAndShowsTheJetpack) {
    ASSERT_EQ(Bullets(), 30) << "the pick-up table above assumes the shipped WeaponBulletsCount";
    MatchFixture f;
    ASSERT_NE(f.LoadFlatArena(), nullptr);
    Human* h = SpawnHuman(f, {0, 0, 0});
    f.Frames(1);
    const float jumpTime = Configuration::Data().JumpTime();
    EXPECT_FALSE(h->JetpackObject()->ActiveSelf());
    h->PickUpLoot(LootType::Jump);
    EXPECT_FLOAT_EQ(h->JumpTime(), jumpTime);
    EXPECT_TRUE(h->JetpackObject()->ActiveSelf());
    // A flight starts 5 to 10 s later and spends fuel.
    ASSERT_TRUE(f.RunUntil([&] { return h->JumpActive(); }, 10.5));
    f.Run(1);
    // These two checks secure the premise: some fuel is spent and some is left. With a full or an
    // empty tank the second pick-up could not tell a refill from an addition or from a first fill.
    ASSERT_LT(h->JumpTime(), jumpTime - 0.5f);
    ASSERT_GT(h->JumpTime(), 0);
    h->PickUpLoot(LootType::Jump);
    EXPECT_FLOAT_EQ(h->JumpTime(), jumpTime);
    EXPECT_EQ(h->CurrentWeapon(), nullptr) << "fuel is no weapon";
}

// ---- Outline --------------------------------------------------------------

class OutlineBySide : public ::testing::TestWithParam<Side> {};

// Side::None counts as not being on the human side, so it shows the outline too.
TEST_P(OutlineBySide, HumansAreOutlinedExactlyWhenTheLocalPlayerIsNotOnTheHumanSide) {
    MatchFixture f;
    ASSERT_NE(f.LoadFlatArena(), nullptr);
    Human* h = SpawnHuman(f, {0, 0, 0});
    f.Frames(1);
    h->TryToShowOutline(Side::Nextbot); // from the other state, whichever it is
    // After these two calls the outline should be off, so the None and Nextbot cases have to
    // switch it on, and the Human case has to leave it off when called again.
    h->TryToShowOutline(Side::Human);
    h->TryToShowOutline(GetParam());
    const bool outlined = GetParam() != Side::Human;
    ASSERT_NE(h->BodyOutline(), nullptr);
    EXPECT_EQ(h->BodyOutline()->Enabled(), outlined);
    // The outline's renderer list must be filled while it is shown and empty while it is not.
    EXPECT_EQ(h->BodyOutline()->Renderers().empty(), !outlined);
}

INSTANTIATE_TEST_SUITE_P(Sides, OutlineBySide, ::testing::Values(Side::None, Side::Human, Side::Nextbot));

// The test never calls TryToShowOutline itself, so the outline has to come from the human's own
// start. The player is spawned first so that its side is known by then.
TEST(HumanOutline, StartingToMoveFollowsTheLocalPlayersSide) {
    MatchFixture f;
    ASSERT_NE(f.LoadFlatArena(), nullptr);
    f.CurrentLevel()->SpawnPlayer(Side::Nextbot, {10, 0, 10});
    Human* h = SpawnHuman(f, {0, 0, 0});
    f.Frames(2); // its first frame calls StartMoving
    EXPECT_TRUE(h->BodyOutline()->Enabled());
}

// ---- Damage, credit and death ---------------------------------------------

enum class Attacker { None, NextbotDummy, LocalNextbotPlayer };

// One kind of attacker and whether its kill should reach the local player's saved counters.
struct KillCase {
    const char* what;
    Attacker attacker;
    bool savedCredit; // the local player's saved counters rise
};

// Runs the same two-hit kill for each kind of attacker.
class Kills : public ::testing::TestWithParam<KillCase> {};

// Two hits of 60 against 100 health: the first leaves 40 and must credit nothing, the second
// kills.
TEST_P(Kills, AKillCreditsTheAttackerAndPushesTheBodyAwayFromIt) {
    const KillCase& c = GetParam();
    MatchFixture f;
    ASSERT_NE(f.LoadFlatArena(), nullptr);
    // The local player is present in every case, so the cases where it is not the attacker also
    // prove that its counters stay put. It stands on the opposite side of the human from the
    // dummy, so the expected push changes direction: towards -x from the dummy, towards +x from
    // the player.
    f.CurrentLevel()->SpawnPlayer(Side::Nextbot, {-6, 0, 0});
    Human* h = SpawnHuman(f, {0, 0, 0});
    TargetDummy* nextbot = NextbotDummy(f, {12, 0, 0});
    f.Frames(2);
    IPlayer* from = nullptr;
    if (c.attacker == Attacker::NextbotDummy) from = nextbot;
    if (c.attacker == Attacker::LocalNextbotPlayer) from = Player::Instance();
    const int score = Orvik::Saves::PlayerScore(), humanKills = Orvik::Saves::PlayerHumanKills(),
              nextbotKills = Orvik::Saves::PlayerNextbotKills();
    const int updates = Interface::Windows().Leaderboard->ScoreUpdates();

    h->GetDamage(60, from);
    EXPECT_FALSE(h->IsDead()) << "no credit and no death above 0";
    EXPECT_EQ(Interface::Windows().Leaderboard->ScoreUpdates(), updates);
    h->GetDamage(60, from);
    ASSERT_TRUE(h->IsDead());

    EXPECT_EQ(Orvik::Saves::PlayerScore(), score + (c.savedCredit ? 1 : 0)) << c.what;
    // The counter that rises is the one named after the killer's side, not the victim's.
    // PlayerHumanKills stays as it was although a human died.
    EXPECT_EQ(Orvik::Saves::PlayerNextbotKills(), nextbotKills + (c.savedCredit ? 1 : 0)) << c.what;
    EXPECT_EQ(Orvik::Saves::PlayerHumanKills(), humanKills) << c.what;
    // The leaderboard is refreshed once for a kill with an attacker, whoever that is, and not at
    // all for a death without one.
    EXPECT_EQ(Interface::Windows().Leaderboard->ScoreUpdates(), updates + (from ? 1 : 0)) << c.what;
    if (from) {
        EXPECT_EQ(from->PlayerInfo()->Score, 1) << c.what;
    }

    // The mass of part 0 stands for all parts, so the check relies on them weighing the same. The
    // push is an impulse of 20: a mass of 2 would give a speed of 10.
    const float mass = h->BodyPart(0)->Mass();
    for (std::size_t i = 0; i < h->BodyPartCount(); ++i) {
        // No frame has run since the fatal hit, so gravity has not yet changed the velocities and
        // the vertical part can be expected to be 0.
        const Vec3 v = h->BodyPart(i)->Velocity();
        if (!from) {
            EXPECT_EQ(v, Vec3(0)) << c.what << ": no attacker, no push";
            continue;
        }
        const Vec3 away = glm::normalize(h->GetTransform().Position() - from->RootObject()->GetTransform().Position());
        EXPECT_NEAR(v.x, away.x * 20 / mass, 1e-3) << c.what;
        EXPECT_NEAR(v.z, away.z * 20 / mass, 1e-3) << c.what;
        EXPECT_NEAR(v.y, 0, 1e-3) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Attackers, Kills,
                         ::testing::Values(KillCase{"fall-out, no attacker", Attacker::None, false},
                                           KillCase{"a nextbot", Attacker::NextbotDummy, false},
                                           KillCase{"the local player on the Nextbot side", Attacker::LocalNextbotPlayer, true}),
                         [](const auto& info) { return std::to_string(info.index); });

// Follows one human through death, the second as a ragdoll, the wait and the return, checking the
// state just before and just after each change.
TEST(HumanDeath, ADeadHumanIsARagdollForASecondThenGoneUntilItComesBackAfterTheRespawnTime) {
    MatchFixture f;
    ASSERT_NE(f.LoadFlatArena(), nullptr);
    Human* h = SpawnHuman(f, {0, 0, 0});
    f.Frames(2);
    h->PickUpLoot(LootType::Weapon_1);
    // Taken while the animator still holds the body, to compare with once the ragdoll has fallen
    // and again after the respawn.
    const Vec3 restHead = h->BodyPart(2)->GetTransform().LocalPosition();
    ASSERT_EQ(h->RunningSequences(), 5);

    h->GetDamage(1000, nullptr);
    EXPECT_FALSE(h->Enabled());
    EXPECT_EQ(h->RunningSequences(), 0);
    EXPECT_EQ(h->CurrentWeapon(), nullptr);
    EXPECT_FALSE(h->GetAnimator()->Enabled());
    // Dead parts are driven by physics and collide. Living ones are kinematic with their colliders
    // off, as the loop at the end checks.
    for (std::size_t i = 0; i < h->BodyPartCount(); ++i) {
        EXPECT_FALSE(h->BodyPart(i)->IsKinematic());
        EXPECT_TRUE(h->BodyPart(i)->Owner()->GetComponent<arena::Collider>()->Enabled());
    }
    f.Run(0.9);
    EXPECT_TRUE(h->Owner()->ActiveSelf()) << "the body stays a second";
    EXPECT_NE(h->BodyPart(2)->GetTransform().LocalPosition(), restHead) << "the loose head fell";
    f.Run(0.2);
    EXPECT_FALSE(h->Owner()->ActiveSelf());
    const float respawn = Configuration::Data().NextbotRespawnTime();
    // The respawn time counts from the moment the body disappears, one second after death. At this
    // point 0.9 s plus the respawn time have passed since the hit, which is still too early, and
    // the next 0.2 s cross the mark.
    f.Run(respawn - 0.2);
    EXPECT_FALSE(h->Owner()->ActiveSelf());
    f.Run(0.2);
    ASSERT_TRUE(h->Owner()->ActiveSelf());
    EXPECT_TRUE(h->Enabled());
    EXPECT_FLOAT_EQ(h->Health(), 100);
    EXPECT_EQ(h->RunningSequences(), 5);
    // Fuel, weapon and pose start afresh, so nothing picked up before the death carries over.
    EXPECT_EQ(h->JumpTime(), 0);
    EXPECT_TRUE(h->GetAnimator()->Enabled());
    EXPECT_EQ(WeaponPose(h), -1);
    EXPECT_EQ(h->BodyPart(2)->GetTransform().LocalPosition(), restHead) << "parts back in place";
    for (std::size_t i = 0; i < h->BodyPartCount(); ++i) {
        EXPECT_TRUE(h->BodyPart(i)->IsKinematic());
        EXPECT_FALSE(h->BodyPart(i)->Owner()->GetComponent<arena::Collider>()->Enabled());
    }
}

// ---- Pose ------------------------------------------------------------------

// A limb held still is not written again each frame; one that moves is, and
// ends where the pose puts it (the arms raised with a weapon).
TEST(HumanPoseWrites, AHeldLimbKeepsItsTransformAndAMovingOneFollowsThePose) {
    MatchFixture f;
    ASSERT_NE(f.LoadFlatArena(), nullptr);
    Human* h = SpawnHuman(f, {0, 0, 0});
    f.Frames(2);
    const HumanPose* pose = h->Owner()->GetComponentInChildren<HumanPose>();
    ASSERT_NE(pose, nullptr);
    const arena::Transform* arm = pose->Owner()->GetTransform().Find("ArmL")->Find("Mesh");
    ASSERT_NE(arm, nullptr);
    // Counts the frames in which the transform's version changed, so the result lies between 0 and
    // the number of frames.
    auto versionsOver = [&](int frames) {
        int changes = 0;
        for (int i = 0; i < frames; ++i) {
            const auto before = arm->Version();
            f.Frames(1);
            changes += arm->Version() != before;
        }
        return changes;
    };
    EXPECT_EQ(versionsOver(10), 0) << "standing unarmed, the arm hangs still";
    h->PickUpLoot(LootType::Weapon_1);
    EXPECT_GT(versionsOver(10), 5) << "the arm comes up as the weapon layer fades in";
    // Gives the raising movement time to finish before stillness is expected again.
    f.Run(0.5);
    EXPECT_EQ(versionsOver(10), 0) << "raised, it is held";
    // This is the size of the whole rotation, without its axis or sign, so the check covers how
    // far the arm is raised and not which way.
    const float pitch = glm::degrees(glm::angle(arm->LocalRotation()));
    EXPECT_NEAR(pitch, 82, 0.5f) << "the arm holds the weapon forward";
}

// The nickname turns to face the camera as the camera moves.
TEST(HumanNickname, TurnsToTheCameraEveryFrame) {
    MatchFixture f;
    ASSERT_NE(f.LoadFlatArena(), nullptr);
    Human* h = SpawnHuman(f, {0, 0, 0});
    f.CurrentLevel()->SpawnPlayer(Side::Human, {15, 0, 15});
    Player* player = Player::Instance();
    ASSERT_NE(player, nullptr);
    const arena::TextLabel3D* label = h->Owner()->GetComponentInChildren<arena::TextLabel3D>();
    ASSERT_NE(label, nullptr);
    // The spots lie on different sides of the human, so a label with a fixed direction would fail.
    for (const Vec3& at : {Vec3(15, 0, 15), Vec3(-15, 0, 10), Vec3(0, 0, -18)}) {
        player->GetTransform().SetPosition(at);
        // A single frame is allowed, so the label has to catch up in the same frame the camera
        // moved.
        f.Frames(1);
        const arena::Transform& node = label->GetTransform();
        const Vec3 toCamera = glm::normalize(player->MainCamera()->GetTransform().Position() - node.Position());
        // A dot product above 0.9999 means less than about 0.8 degrees off the line to the camera.
        EXPECT_GT(glm::dot(node.Forward(), toCamera), 0.9999f) << at.x << ", " << at.z;
    }
}

// ---- Match status ---------------------------------------------------------

TEST(HumanStatus, BeforeTheRoundAndAfterItEndsHumansStayPutHoldFireAndTakeNoDamage) {
    // Goes through three phases on a real map: waiting, the round, and after its end. The middle
    // phase shows that the humans can move and shoot, without which their stillness in the other
    // two would prove nothing.
    MatchFixture f;
    Level* level = f.LoadMap(Configuration::MapType::BigCity, Side::Human);
    ASSERT_NE(level, nullptr);
    std::vector<Vec3> start;
    for (const auto& h : level->Humans()) start.push_back(h->GetTransform().Position());
    f.Run(3);
    for (std::size_t i = 0; i < start.size(); ++i) {
        const Vec3 p = level->Humans()[i]->GetTransform().Position();
        // Height is left out, so a human settling onto the ground does not count as moving.
        EXPECT_NEAR(glm::distance(Vec3(p.x, 0, p.z), Vec3(start[i].x, 0, start[i].z)), 0, 1e-4) << "before the round";
    }

    f.BeginRound();
    // Every human gets a weapon, so that the silence after the round is not just a lack of arms.
    for (const auto& h : level->Humans()) h->PickUpLoot(LootType::Weapon_1);
    f.Run(20);
    int moved = 0;
    // Counts the humans more than 2 units from their start in a straight line, so one that
    // wandered back is not counted.
    for (std::size_t i = 0; i < start.size(); ++i) moved += glm::distance(level->Humans()[i]->GetTransform().Position(), start[i]) > 2;
    EXPECT_GE(moved, 10) << "during the round humans roam";
    ObjectPool* bullets = PoolOf("Prefabs/Projectiles/RifleBullet");
    EXPECT_GT(bullets->Spawns(), 0u) << "and shoot";

    Interface::SetGameStatus(StatusOfGame::RoundEnd);
    f.Run(1.2); // a shot under way completes
    std::vector<Vec3> held;
    std::vector<bool> alive;
    for (const auto& h : level->Humans()) {
        // Positions and the shot count are taken only after the 1.2 s above, so slowing down and
        // finishing a shot are not mistaken for new activity.
        held.push_back(h->GetTransform().Position());
        alive.push_back(h->Owner()->ActiveSelf() && !h->IsDead());
    }
    const auto shots = bullets->Spawns();
    f.Run(5);
    EXPECT_EQ(bullets->Spawns(), shots) << "no new shots";
    for (std::size_t i = 0; i < held.size(); ++i) {
        const Human* h = level->Humans()[i].Get();
        const Vec3 p = h->GetTransform().Position();
        if (!alive[i]) continue; // the level's respawns go on at RoundEnd
        EXPECT_NEAR(glm::distance(Vec3(p.x, 0, p.z), Vec3(held[i].x, 0, held[i].z)), 0, 1e-4) << h->Nickname();
        EXPECT_FALSE(h->JumpActive());
        EXPECT_FLOAT_EQ(h->GetAnimator()->GetFloat("MoveSpeed"), 0) << "the pace falls to 0 within a second";
    }
    Human* h = level->Humans().front().Get();
    const float health = h->Health();
    // Ten times the full health would surely kill during a round, so unchanged health shows that
    // the damage is ignored.
    h->GetDamage(1000, nullptr);
    EXPECT_FLOAT_EQ(h->Health(), health);
}

} // namespace
