/*
 * Plays the player's weapons through whole scenes: picking up guns and magazines, reloading,
 * firing each projectile kind, and the arms animations that time these steps. A test usually picks
 * up loot, sends fire input phases to the character, lets the world run, and then reads
 * ammunition, the weapon index or the statistics. Input alone does not finish a reload: the delay
 * and the animation events need world time, so the order of input and running frames is part of
 * each test. Every scene is local to its test or loop pass, but saved scores and projectile pools
 * are compared with values taken beforehand.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "PlayerScene.h"
#include "ai/Projectile.h"
#include "platform/animation/Animator.h"
#include "ai/ProjectileScript.h"
#include "match/ObjectPool.h"
#include "platform/core/Resources.h"
#include "player/Magazine.h"
#include "player/TextAmmunitionTotal.h"
#include "save/Saves.h"

namespace {

// Magazine size from the configuration, expected for slots 1 and 3; slot 2 holds 1 round and slot
// 4 holds 20.
int Capacity() { return Configuration::Data().WeaponBulletsCount(); }

// Pick-ups of each weapon: the inventory index and the magazines in stock
// after the first and the second pick-up.
struct PickUpCase {
    // The enum's number is also the inventory slot, which the test relies on when it casts it.
    LootType type;
    int first, second;
};

// A new scene for each weapon keeps the stocks apart. The first pick-up must switch to the gun
// with a full magazine; the second only adds to the stock, so the rocket launcher goes from 10
// magazines to 20.
TEST(PlayerPickUps, FirstPickUpSwitchesLaterOnesAddMagazines) {
    const PickUpCase cases[] = {{LootType::Weapon_1, 1, 2}, {LootType::Weapon_2, 10, 20}, {LootType::Weapon_3, 1, 2}, {LootType::Weapon_4, 1, 2}};
    for (const PickUpCase& c : cases) {
        PlayerScene s;
        s.player->PickUpLoot(c.type);
        EXPECT_EQ(s.player->WeaponId(), static_cast<int>(c.type)) << "the player reads the character's index";
        EXPECT_EQ(s.Stock()->MagazineCount(), c.first) << static_cast<int>(c.type);
        EXPECT_TRUE(s.Equipped()->IsFull());
        s.player->PickUpLoot(c.type);
        EXPECT_EQ(s.Stock()->MagazineCount(), c.second) << static_cast<int>(c.type);
        EXPECT_EQ(s.player->Stats().pickUps, 2);
    }
}

TEST(PlayerPickUps, APickUpAtThePlayersFeetIsTakenOnceThroughThePhysicsWorld) {
    PlayerScene s;
    arena::Prefab* loot = arena::Resources::LoadTemplate("Prefabs/Loot/Loot_Weapon_2");
    ASSERT_NE(loot, nullptr);
    loot->Instantiate(s.player->GetTransform().Position() + arena::Vec3(0, 0.5f, 0), arena::Identity());
    // Several frames run after the overlap, so loot that was taken again on a later frame would
    // raise the count above 1.
    s.world.Frames(5);
    EXPECT_EQ(s.player->Stats().pickUps, 1);
    EXPECT_EQ(s.player->WeaponId(), 2);
    EXPECT_EQ(s.Stock()->MagazineCount(), 10);
}

// Reserve subtracts one full magazine of the slot's gun from the total: 90 rounds in slot 4 give
// 90 - 20 = 70. The rocket launcher's ten magazines of one rocket give 10 - 1 = 9.
TEST(PlayerPickUps, TheReserveLabelLeavesOutOneMagazineOfEachGun) {
    const std::pair<int, int> cases[] = {{1, Capacity()}, {2, 1}, {3, Capacity()}, {4, 20}};
    for (auto [slot, k] : cases) EXPECT_EQ(TextAmmunitionTotal::Reserve(90, slot), 90 - k) << slot;
    PlayerScene s;
    s.player->PickUpLoot(LootType::Weapon_2);
    EXPECT_EQ(s.Equipped()->GetAmmunitionTotal(), 1) << "one rocket per magazine";
    EXPECT_EQ(TextAmmunitionTotal::Reserve(s.Equipped()->GetAllBulletCount(), s.player->WeaponId()), 9);
    s.player->PickUpLoot(LootType::Weapon_4);
    EXPECT_EQ(s.Equipped()->GetAmmunitionTotal(), 20);
}

TEST(PlayerMagazines, CloneOfAUsedMagazineStartsUnused) {
    PlayerScene s;
    s.player->PickUpLoot(LootType::Weapon_1);
    auto* magazine = dynamic_cast<Magazine*>(s.Stock()->GetEquippedMagazine());
    magazine->SetUsed(true);
    // The clone keeps the capacity and hangs under the same parent, but the used mark must not
    // carry over, or a new pick-up would arrive already spent.
    Magazine* clone = magazine->Clone();
    EXPECT_FALSE(clone->Used());
    EXPECT_EQ(clone->GetAmmunitionTotal(), magazine->GetAmmunitionTotal());
    EXPECT_EQ(clone->GetTransform().Parent(), magazine->GetTransform().Parent());
}

// Follows one reload through its stages: the last round leaves the slide back and a reload
// pending, the delay ends and the next magazine is chosen, the animation event fills it, and the
// animation's end clears the reloading state.
TEST(PlayerReload, AutomaticReloadTakesTheNextMagazineAndTheRoundsComeWithTheAnimationEvent) {
    PlayerScene s;
    for (int i = 0; i < 3; ++i) s.player->PickUpLoot(LootType::Weapon_1);
    EXPECT_EQ(s.Equipped()->GetAllBulletCount(), 3 * Capacity());
    s.EmptyMagazine();
    EXPECT_EQ(s.Equipped()->GetAmmunitionCurrent(), 0);
    EXPECT_TRUE(s.Equipped()->GetAnimator()->GetBool("Slide Back"));
    EXPECT_TRUE(s.character->ReloadPending());
    // The extra 0.05 s passes the delay but stays short of the fill event, so the state between
    // the two can be checked.
    s.world.Run(s.Equipped()->GetAutomaticallyReloadOnEmptyDelay() + 0.05);
    EXPECT_EQ(s.Equipped()->GetAllBulletCount(), 2 * Capacity()) << "the emptied magazine is used up";
    EXPECT_TRUE(s.character->IsReloading());
    EXPECT_EQ(s.Equipped()->GetAmmunitionCurrent(), 0) << "no rounds before the magazine seats";
    arena::Animator* arms = s.player->MainCamera()->GetTransform().Find("Arms")->Owner()->GetComponent<arena::Animator>();
    const int actions = arms->GetLayerIndex("Layer Actions");
    EXPECT_EQ(arms->GetCurrentStateInfo(actions).nameHash, arena::StringToHash("Reload Empty"));
    // Stopping on the first frame with rounds in the gun lets the next checks see the time between
    // the fill event and the end of the animation.
    ASSERT_TRUE(s.world.RunUntil([&] { return s.Equipped()->GetAmmunitionCurrent() > 0; }, 5));
    EXPECT_EQ(s.Equipped()->GetAmmunitionCurrent(), Capacity());
    EXPECT_TRUE(s.character->IsReloading()) << "the rounds went in at the event, before the end";
    ASSERT_TRUE(s.world.RunUntil([&] { return !s.character->IsReloading(); }, 3));
}

// With a single magazine there is nothing to reload from. The empty gun stays in hand during the
// delay, and only when it runs out does the player fall back to slot 0.
TEST(PlayerReload, TheLastMagazineSpentDropsThePlayerToSlot0) {
    PlayerScene s;
    s.player->PickUpLoot(LootType::Weapon_1);
    s.EmptyMagazine();
    EXPECT_EQ(s.player->WeaponId(), 1);
    s.world.Run(s.Equipped()->GetAutomaticallyReloadOnEmptyDelay() + 0.05);
    EXPECT_EQ(s.player->WeaponId(), 0);
}

// The delay can end in two ways, so both are tried: without a spare magazine it would drop the
// player to slot 0, and with one it would start a reload. Neither may happen to the gun picked up
// in the meantime.
TEST(PlayerReload, ASwitchDuringTheDelayCancelsTheReloadOfTheEmptiedWeapon) {
    for (bool spareMagazine : {false, true}) {
        PlayerScene s;
        s.player->PickUpLoot(LootType::Weapon_1);
        if (spareMagazine) s.player->PickUpLoot(LootType::Weapon_1);
        // Taken while the rifle is in hand, so the check after the switch still looks at the
        // rifle's stock.
        WeaponAttachmentManager* rifleStock = s.Stock();
        s.EmptyMagazine();
        s.player->PickUpLoot(LootType::Weapon_3); // a fresh gun within the delay
        // This proves the cancellation only while the delay is shorter than the one second run
        // here.
        s.world.Run(1);
        EXPECT_EQ(s.player->WeaponId(), 3) << "the fresh pick-up is kept (spare " << spareMagazine << ")";
        EXPECT_TRUE(s.Equipped()->IsFull());
        EXPECT_FALSE(s.character->IsReloading());
        EXPECT_EQ(rifleStock->MagazineIndex(), 0) << "the rifle's stock is untouched";
    }
}

// The same gun is picked up again after the respawn, so a leftover reload would find a matching
// weapon index. The magazine index staying at 0 shows that it did not fire.
TEST(PlayerReload, ARespawnDuringTheDelayCancelsTheReload) {
    PlayerScene s;
    s.player->PickUpLoot(LootType::Weapon_1);
    s.player->PickUpLoot(LootType::Weapon_1);
    s.EmptyMagazine();
    s.player->Respawn();
    s.player->PickUpLoot(LootType::Weapon_1);
    s.world.Run(1);
    EXPECT_EQ(s.player->WeaponId(), 1);
    EXPECT_FALSE(s.character->IsReloading());
    EXPECT_EQ(s.Stock()->MagazineIndex(), 0);
}

TEST(PlayerFire, ShotsAreSpacedByMoreThanTheRateOfFire) {
    // Automatic at 600 rounds a minute, and semi-automatic with the button held.
    for (LootType type : {LootType::Weapon_1, LootType::Weapon_4}) {
        PlayerScene s;
        s.player->PickUpLoot(type);
        const double interval = 60.0 / s.Equipped()->GetRateOfFire();
        std::vector<double> shots;
        int last = s.Equipped()->GetAmmunitionCurrent();
        // Started is sent once and Performed on every frame, which is how a held button looks to
        // the character.
        s.character->TryToFire(arena::InputPhase::Started);
        for (int i = 0; i < 90; ++i) {
            s.character->TryToFire(arena::InputPhase::Performed);
            s.world.Frames(1);
            // A change of the round count marks a shot, stamped with the time after the frame, so
            // shot times fall on frame boundaries.
            if (s.Equipped()->GetAmmunitionCurrent() != last) {
                shots.push_back(s.world.Time());
                last = s.Equipped()->GetAmmunitionCurrent();
            }
        }
        ASSERT_GE(shots.size(), 2u);
        for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_GT(shots[i] - shots[i - 1], interval - 1e-6);
        // The gate is checked once a frame: a shot every whole number of frames past the interval.
        const double spacing = (std::floor(interval / MatchFixture::kFrame + 1e-9) + 1) * MatchFixture::kFrame;
        // The 90 frames last 1.5 s. At 600 rounds a minute the bounds are 1.5 / 0.117 - 1, so at
        // least 12 shots, and 1.5 / 0.1 + 1 = 16; the one either way allows for where the first
        // shot falls.
        EXPECT_GE(static_cast<double>(shots.size()), 1.5 / spacing - 1) << static_cast<int>(type);
        EXPECT_LE(static_cast<double>(shots.size()), 1.5 / interval + 1) << static_cast<int>(type);
        EXPECT_EQ(s.player->Stats().shotsFired, static_cast<int>(shots.size()));
    }
}

TEST(PlayerFire, EachShotIsAProjectileOfTheGunsKindFiredByThePlayer) {
    const std::pair<LootType, const char*> cases[] = {{LootType::Weapon_1, "Prefabs/Projectiles/RifleBullet"},
                                                      {LootType::Weapon_2, "Prefabs/Projectiles/Rocket"},
                                                      {LootType::Weapon_3, "Prefabs/Projectiles/SniperBullet"},
                                                      {LootType::Weapon_4, "Prefabs/Projectiles/Grenade"}};
    for (auto [type, path] : cases) {
        PlayerScene s;
        s.player->PickUpLoot(type);
        s.world.Run(2); // the first shot waits out one interval from game time 0
        ObjectPool* pool = ObjectPool::For(*arena::Resources::LoadTemplate(path));
        // The pool's counter is compared with its earlier value, so only the spawn caused by this
        // trigger pull counts.
        const auto before = pool->Spawns();
        s.character->TryToFire(arena::InputPhase::Started);
        s.character->TryToFire(arena::InputPhase::Performed);
        s.world.Frames(1);
        s.character->TryToFire(arena::InputPhase::Canceled);
        ASSERT_EQ(pool->Spawns(), before + 1) << path;
        // Inactive children of the pool are skipped, and the last active one is taken as the shot
        // just fired.
        std::vector<arena::GameObject*> live;
        for (arena::Transform* child : pool->GetTransform().Children())
            if (child->Owner()->ActiveSelf()) live.push_back(child->Owner());
        ASSERT_FALSE(live.empty());
        // A shot carries either a Projectile or a ProjectileScript. With neither, the pointer
        // stays null and the comparison fails.
        IPlayer* from = nullptr;
        if (auto* bullet = live.back()->GetComponent<Projectile>()) from = bullet->FromPlayer();
        else if (auto* round = live.back()->GetComponent<ProjectileScript>()) from = round->FromPlayer();
        EXPECT_EQ(from, static_cast<IPlayer*>(s.player)) << path;
    }
}

TEST(PlayerFire, ThePlayersRifleKillsANextbotAndTheKillIsCredited) {
    PlayerScene s;
    Nextbot* nextbot = s.world.SpawnNextbot({0, 0, 8});
    s.world.Frames(2);
    s.player->PickUpLoot(LootType::Weapon_1);
    s.player->PickUpLoot(LootType::Weapon_1);
    // Copied into plain ints: the accessors return references, which would follow the kill and
    // make the later comparison meaningless.
    const int score = Orvik::Saves::PlayerScore();
    const int humanKills = Orvik::Saves::PlayerHumanKills();
    // Aim at the nextbot's body (the player faces +Z from the spawn).
    s.player->MainCamera()->GetTransform().SetLocalEulerAngles({4, 0, 0});
    s.character->TryToFire(arena::InputPhase::Started);
    // Runs until the nextbot dies or 6 s pass; the trigger is released before the assertion in
    // both cases.
    const bool killed = s.world.RunUntil([&] { return nextbot->IsDead(); }, 6);
    s.character->TryToFire(arena::InputPhase::Canceled);
    ASSERT_TRUE(killed);
    std::printf("killed after %d shots at %.2f s\n", s.player->Stats().shotsFired, s.world.Time());
    EXPECT_GE(s.player->Stats().shotsFired, 1);
    EXPECT_EQ(s.player->PlayerInfo()->Score, 1);
    EXPECT_EQ(s.player->Stats().kills, 1);
    EXPECT_EQ(Orvik::Saves::PlayerScore(), score + 1);
    EXPECT_EQ(Orvik::Saves::PlayerHumanKills(), humanKills + 1);
}

// Two kinds of bad index are tried: slot 3, whose weapon object has been destroyed, and 9, beyond
// the last slot, 4. After both, the rifle must still be selected and able to fire.
TEST(PlayerInventory, AnIndexWithoutAWeaponIsRefusedAndTheFrameGoesOn) {
    PlayerScene s;
    s.player->PickUpLoot(LootType::Weapon_1);
    arena::fpkit::Inventory* inventory = s.character->GetInventory();
    arena::GameObject* sniper = inventory->At(3)->Owner();
    s.world.Scene().Destroy(sniper);
    // A frame passes so that the destruction has taken effect before the switch is tried.
    s.world.Frames(1);
    s.character->SwitchWeeapon(3);
    s.character->SwitchWeeapon(9);
    EXPECT_EQ(s.player->WeaponId(), 1) << "the rifle stays in hand";
    s.HoldFire(0.5);
    s.world.Frames(10);
    EXPECT_LT(s.Equipped()->GetAmmunitionCurrent(), Capacity());
}

} // namespace

namespace {

// The arms animation sets of the five slots, as the template loads them.
TEST(PlayerArmsAnimation, EverySetHasTheStatesAndLayersAndAReloadThatSeatsTheMagazineBeforeItEnds) {
    PlayerScene s;
    const char* layers[] = {"Layer Overlay", "Layer Holster", "Layer Actions", "Layer Actions Arm Left", "Layer Actions Arm Right"};
    const std::pair<const char*, const char*> states[] = {
        {"Fire", "Layer Overlay"},           {"Fire Empty", "Layer Overlay"},        {"Reload", "Layer Actions"},
        {"Reload Empty", "Layer Actions"},   {"Reload Open", "Layer Actions"},       {"Inspect", "Layer Actions"},
        {"Unholster", "Layer Holster"},      {"Grenade Throw", "Layer Actions Arm Left"},
        {"Knife Attack", "Layer Actions Arm Left"}};
    arena::fpkit::Inventory* inventory = s.character->GetInventory();
    ASSERT_EQ(inventory->GetLastIndex(), 4);
    for (int slot = 0; slot <= 4; ++slot) {
        const arena::AnimatorController& c = *inventory->At(slot)->GetAnimatorController();
        for (const char* layer : layers) EXPECT_GE(c.FindLayer(arena::StringToHash(layer)), 0) << c.Name() << " " << layer;
        for (auto [state, layer] : states) {
            const int l = c.FindLayer(arena::StringToHash(layer));
            // Fatal, because the next line uses this index to fetch the layer.
            ASSERT_GE(l, 0);
            EXPECT_GE(c.Layer(l).FindState(arena::StringToHash(state)), 0) << c.Name() << " " << state;
        }
        const arena::AnimatorLayer& actions = c.Layer(c.FindLayer(arena::StringToHash("Layer Actions")));
        for (const char* reload : {"Reload", "Reload Empty"}) {
            const arena::AnimatorState& st = actions.states[static_cast<std::size_t>(actions.FindState(arena::StringToHash(reload)))];
            // -1 stands for an event that was not found. A missing fill event then fails the 0.3
            // check, and a missing end event fails the comparison with the fill time.
            float fill = -1, end = -1;
            for (const arena::AnimationEventDef& e : st.events) {
                // Only a fill event with parameter 0 counts as the one that seats the magazine.
                if (e.name == "FillAmmunition" && e.intParameter == 0) fill = e.time;
                if (e.name == "AnimationEndedReload") end = e.time;
            }
            EXPECT_GT(fill, 0.3f) << c.Name() << " " << reload;
            EXPECT_GT(end, fill) << c.Name() << " " << reload;
            EXPECT_GE(st.length, 1.0f) << "a reload takes a person a second or more";
        }
    }
}

} // namespace

namespace {

// The shot sets the bolt flag and the arms animation clears it. Holding the button afterwards must
// give further shots at the rate of fire, with no new press.
TEST(PlayerFire, TheSniperRifleCyclesItsBoltAfterEachShotThroughTheArmsAnimation) {
    PlayerScene s;
    s.player->PickUpLoot(LootType::Weapon_3);
    s.world.Run(1.5); // past one interval of 60 / 50 s from game time 0
    arena::Animator* arms = s.player->MainCamera()->GetTransform().Find("Arms")->Owner()->GetComponent<arena::Animator>();
    s.character->TryToFire(arena::InputPhase::Started);
    s.character->TryToFire(arena::InputPhase::Performed);
    // The shot leaves within the two input calls, so its time, the round count and the bolt flag
    // are read before any further frame.
    const double first = s.world.Time();
    EXPECT_EQ(s.Equipped()->GetAmmunitionCurrent(), Capacity() - 1);
    EXPECT_TRUE(arms->GetBool("Bolt Action"));
    ASSERT_TRUE(s.world.RunUntil([&] { return !arms->GetBool("Bolt Action"); }, 2)) << "the bolt animation ends it";
    for (int i = 0; i < 240; ++i) { // 4 s with the button held
        s.character->TryToFire(arena::InputPhase::Performed);
        s.world.Frames(1);
    }
    // Shots are counted as rounds missing from the magazine, which holds only as long as no reload
    // refills it.
    const int shots = Capacity() - s.Equipped()->GetAmmunitionCurrent();
    const double interval = 60.0 / s.Equipped()->GetRateOfFire();
    // The first shot adds 1 to the intervals since then: 4 s at 1.2 s each give 1 + 3.3, and the
    // time spent waiting for the bolt adds a little more. One shot either way is allowed for the
    // frame steps.
    EXPECT_NEAR(shots, 1 + (s.world.Time() - first) / interval, 1) << "held: one shot each interval, bolt cycled between";
}

} // namespace
