/*
 * Checks the rules around the player's life: run energy, protection after a respawn, death, deadly
 * touches, the jump ability and whom armed humans shoot. Each test builds a PlayerScene, acts on
 * the player directly or through the simulated world, and reads back health, score, stats or
 * windows. Kills show in the killer's PlayerInfo score, deaths in the victim's Stats. Many checks
 * sit just before and just after a deadline, so the run lengths must follow the durations they
 * test.
 */
#include <gtest/gtest.h>

#include "PlayerScene.h"
#include "ai/Human.h"
#include "ai/HumanScene.h"
#include "platform/physics/CharacterController.h"
#include "match/GameWindow.h"
#include "match/Interface.h"
#include "match/Layers.h"
#include "match/RespawnWindow.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "support/TargetDummy.h"

namespace {

using Side = Configuration::PlayerType;

TEST(PlayerRunEnergy, FullStickEmptiesTheBarIn12point5SecondsAndItRefillsIn5) {
    PlayerScene s(Side::Nextbot);
    PlayerScene::Stick(0, 1);
    // The bar drains by 1 / 12.5 = 0.08 a second, so 6.25 s take exactly half of it.
    s.world.Run(6.25);
    EXPECT_NEAR(s.player->RunEnergy(), 0.5f, 0.01f);
    // The extra 0.1 s goes past the point where the bar is empty, so the exact 0 also shows that
    // the value stops there and does not turn negative.
    s.world.Run(6.25 + 0.1);
    EXPECT_FLOAT_EQ(s.player->RunEnergy(), 0);
    EXPECT_FLOAT_EQ(Interface::Windows().Game->RunBarValue(), 0) << "the character reads the bar";
    PlayerScene::Stick(0, 0.89f); // below full stick: refills
    // Refilling runs at 1 / 5 = 0.2 a second: 2.5 s give 0.5. The 2.6 s after that would reach
    // 1.02, so the exact 1 shows the upper limit.
    s.world.Run(2.5);
    EXPECT_NEAR(s.player->RunEnergy(), 0.5f, 0.01f);
    s.world.Run(2.6);
    EXPECT_FLOAT_EQ(s.player->RunEnergy(), 1);
}

TEST(PlayerRunEnergy, TheHumanSideNeverDrains) {
    PlayerScene s(Side::Human);
    PlayerScene::Stick(0, 1);
    // At the Nextbot side's rate, 3 s of running would leave 0.76.
    s.world.Run(3);
    EXPECT_FLOAT_EQ(s.player->RunEnergy(), 1);
}

TEST(PlayerProtection, NoneAfterCreationThePlayerNonDamageTimeAfterARespawn) {
  // Respawn is called both on a dead player and on a living one with 90 health; both must end with
  // full health and the same protection.
  for (bool diedFirst : {true, false}) {
    SCOPED_TRACE(diedFirst ? "respawn after a death" : "respawn alive (next round)");
    PlayerScene s;
    s.player->GetDamage(10, nullptr);
    EXPECT_FLOAT_EQ(s.player->Health(), 90) << "a player just created can be hurt at once";
    if (diedFirst) {
        s.player->GetDamage(100, nullptr);
        // Lets the two-second death sequence finish before the respawn.
        s.world.Run(2.1); // the death sequence
    }
    s.player->Respawn();
    EXPECT_FLOAT_EQ(s.player->Health(), 100);
    const double protection = Configuration::Data().PlayerNonDamageTime();
    // Stops 0.1 s before the protection ends; the 0.2 s further down lands 0.1 s after it, so the
    // two equal hits bracket the deadline.
    s.world.Run(protection - 0.1);
    s.player->GetDamage(10, nullptr);
    EXPECT_FLOAT_EQ(s.player->Health(), 100) << "protected";
    s.world.Run(0.2);
    s.player->GetDamage(10, nullptr);
    EXPECT_FLOAT_EQ(s.player->Health(), 90);
  }
}

TEST(PlayerDeath, AFatalHitCreditsTheNextbotHidesTheHandsAndOpensTheRespawnWindowForADeath) {
    PlayerScene s;
    Nextbot* nextbot = s.world.SpawnNextbot({6, 0, 6});
    s.world.Frames(1);
    arena::GameObject* arms = s.player->MainCamera()->GetTransform().Find("Arms")->Owner();
    RespawnWindow* respawn = Interface::Windows().Respawn.Get();
    ASSERT_FALSE(respawn->Opened());

    s.player->GetDamage(100, nextbot);
    EXPECT_TRUE(s.player->IsDead());
    EXPECT_EQ(nextbot->PlayerInfo()->Score, 1);
    EXPECT_EQ(s.player->Stats().deaths, 1);
    s.player->GetDamage(100, nextbot); // a second hit during the death sequence
    EXPECT_EQ(nextbot->PlayerInfo()->Score, 1) << "ignored";
    EXPECT_EQ(s.player->Stats().deaths, 1);

    // The samples at 0.2 s and 0.3 s lie on either side of the moment the hands are hidden.
    s.world.Run(0.2);
    EXPECT_TRUE(arms->ActiveSelf());
    s.world.Run(0.1);
    EXPECT_FALSE(arms->ActiveSelf()) << "hands hidden after 0.25 s";
    s.world.Run(1.6); // 1.9 s in
    EXPECT_FALSE(respawn->Opened());
    s.world.Run(0.15); // 2.05 s in
    EXPECT_TRUE(respawn->Opened());
    EXPECT_FALSE(respawn->EndOfRound()) << "the death view";
    EXPECT_TRUE(s.player->IsDead()) << "dead until Respawn";

    // Respawn has to undo what the death changed: the dead flag and the hidden hands, with weapon
    // id 0 in use again.
    s.player->Respawn();
    EXPECT_FALSE(s.player->IsDead());
    EXPECT_TRUE(arms->ActiveSelf());
    EXPECT_EQ(s.player->WeaponId(), 0);
}

TEST(PlayerDeath, TheKillVolumeKillsAndCreditsNobody) {
    PlayerScene s;
    // A null attacker is how damage without a killer arrives; the player's own score must not gain
    // from it either.
    s.player->GetDamage(1000, nullptr);
    EXPECT_TRUE(s.player->IsDead());
    EXPECT_EQ(s.player->PlayerInfo()->Score, 0);
}

// The touch rule by side, tag and layer of the collider touched.
struct TouchCase {
    Side side;
    const char* tag;
    int layer;
    // A touch that hurts is fatal, so the test reads this through IsDead().
    bool playerHurt;
};

TEST(PlayerTouch, HurtsOnlyByANextbotTaggedColliderOnLayer19) {
    // The first row meets all the conditions. The others break them in turn: the wrong layer, a
    // human's tag and layer, and a player who is on the Nextbot side.
    const TouchCase cases[] = {
        {Side::Human, "Nextbot", Layers::Nextbot, true},
        {Side::Human, "Nextbot", Layers::Default, false},
        {Side::Human, "Human", Layers::Human, false},
        {Side::Nextbot, "Nextbot", Layers::Nextbot, false},
    };
    for (const TouchCase& c : cases) {
        PlayerScene s(c.side);
        arena::GameObject* other = s.world.Scene().CreateObject("Other");
        other->SetTag(c.tag);
        other->SetLayer(c.layer);
        auto* collider = other->AddComponent<arena::SphereCollider>();
        // No frame runs after the collider is made, so the physics world cannot add a contact of
        // its own and the result comes from this call alone.
        s.player->OnTriggerContact(*collider);
        EXPECT_EQ(s.player->IsDead(), c.playerHurt) << c.tag << " on layer " << c.layer;
    }
}

TEST(PlayerTouch, ANextbotSidePlayerKillsALivingHumanItTouchesAndLeavesADeadOneAlone) {
    PlayerScene s(Side::Nextbot);
    // Spawned away from the player, so that the contacts handed over below decide the outcome.
    Human* human = SpawnHuman(s.world, {4, 0, 4});
    s.world.Frames(2);
    auto* body = human->Owner()->GetComponent<arena::CharacterController>();
    ASSERT_NE(body, nullptr);
    s.player->OnTriggerContact(*body);
    EXPECT_TRUE(human->IsDead());
    EXPECT_EQ(s.player->PlayerInfo()->Score, 1) << "the victim credits the kill";
    EXPECT_EQ(s.player->Stats().kills, 1);
    // The score stays at 1 because the human is already dead; without that check a lasting contact
    // would credit a kill again and again.
    s.player->OnTriggerContact(*body);
    EXPECT_EQ(s.player->PlayerInfo()->Score, 1) << "a dead human is left alone";
}

TEST(PlayerTouch, TheTouchVolumeMeetsAStillNextbotBodyThroughThePhysicsWorld) {
    // A body like a nextbot's (a static capsule, no controller, no own touch
    // check), on layer 19 or off it, standing where the player stands.
    for (int layer : {Layers::Nextbot, Layers::Default}) {
        PlayerScene s(Side::Human);
        arena::GameObject* body = s.world.Scene().CreateObject("Body");
        body->SetTag("Nextbot");
        body->SetLayer(layer);
        // Only 0.3 from the player at the origin, so the two bodies overlap from the start and
        // neither has to move.
        body->GetTransform().SetPosition({0.3f, 0, 0});
        auto* capsule = body->AddComponent<arena::CapsuleCollider>();
        capsule->SetCenter({0, 1, 0});
        auto* dummy = body->AddComponent<TargetDummy>();
        // Here nobody calls OnTriggerContact; these frames give the physics world time to find the
        // overlap and report it.
        s.world.Frames(3);
        EXPECT_EQ(s.player->IsDead(), layer == Layers::Nextbot) << "layer " << layer;
        EXPECT_EQ(dummy->info->Score, layer == Layers::Nextbot ? 1 : 0) << "the touching nextbot is credited";
    }
}

TEST(PlayerJumpAbility, HeldJumpEndsWhenTheTimeRunsOutAndAPickUpRestartsIt) {
    PlayerScene s;
    s.player->PickUpLoot(LootType::Jump);
    EXPECT_FLOAT_EQ(s.player->JumpTime(), Configuration::Data().JumpTime());
    s.player->Jump(true);
    s.world.Run(Configuration::Data().JumpTime() - 0.5);
    EXPECT_NEAR(s.player->JumpTime(), 0.5f, 0.02f);
    // Picked up with about 0.5 s left. The time is set back to the full amount, not added to the
    // rest, and the held jump is not interrupted.
    s.player->PickUpLoot(LootType::Jump);
    EXPECT_FLOAT_EQ(s.player->JumpTime(), Configuration::Data().JumpTime()) << "a full ability again";
    EXPECT_TRUE(s.player->JumpActive()) << "the held jump goes on";
    s.world.Run(Configuration::Data().JumpTime() + 0.05);
    EXPECT_FALSE(s.player->JumpActive());
    EXPECT_FLOAT_EQ(s.player->JumpTime(), 0);
}

TEST(PlayerSides, ArmedHumansFindAndShootANextbotSidePlayerButNeverAHumanSideOne) {
    for (Side side : {Side::Nextbot, Side::Human}) {
        SCOPED_TRACE(side == Side::Nextbot ? "Nextbot side" : "Human side");
        PlayerScene s(side);
        Human* human = SpawnHuman(s.world, {5, 0, 0});
        human->PickUpLoot(LootType::Weapon_1);
        // The human is armed before the round begins, and the 4 s that follow give it time to find
        // the player and fire.
        s.world.BeginRound();
        s.world.Run(4);
        if (side == Side::Nextbot)
            EXPECT_LT(s.player->Health(), 100) << "seen as a nextbot and shot";
        else
            EXPECT_FLOAT_EQ(s.player->Health(), 100) << "a fellow human";
    }
}

} // namespace
