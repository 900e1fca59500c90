/*
 * Puts the player into a small simulated world, feeds it stick, jump, crouch and damage input, and
 * checks the speed, height and state that come out. A test builds a PlayerScene, which clears the
 * input and steps two frames so the player stands on the ground, then writes the axes or calls a
 * method, advances time and reads the result back. The axes are static and keep their value, so
 * one Stick call acts as a held stick until the scene's destructor resets them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayerScene.h"
#include "match/GameWindow.h"
#include "match/Interface.h"
#include "content/TemplateTuning.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"

namespace {

using Side = Configuration::PlayerType;
using arena::Vec2;

float GroundSpeed(const Movement& m) { return glm::length(Vec2(m.Velocity().x, m.Velocity().z)); }

// Stick in, the character's movement input and run flag out, and the
// ground speed Movement settles at (template speeds: 4 walking, 6.8 running).
struct StickCase {
    Side side;
    Vec2 stick;
    Vec2 input;
    bool running;
    float speed;
};

TEST(PlayerStick, WalkingIsCappedAt60PercentAndFullForwardStickRuns) {
    // Walking speed is the capped input length times 4: 0.85 forward is cut to 0.6, and 0.6 * 4 =
    // 2.4. The diagonal has length 0.4243, under the cap, so it passes unchanged and gives about
    // 1.7. A full sideways stick still walks; of these cases only full forward runs.
    const StickCase cases[] = {
        {Side::Human, {0, 0.85f}, {0, 0.6f}, false, 2.4f},
        {Side::Human, {0, 1}, {0, 1}, true, 6.8f},
        {Side::Human, {1, 0}, {0.6f, 0}, false, 2.4f},
        {Side::Human, {-1, 0}, {-0.6f, 0}, false, 2.4f},
        {Side::Human, {0.3f, 0.3f}, {0.3f, 0.3f}, false, 4 * 0.4243f},
    };
    for (const StickCase& c : cases) {
        PlayerScene s(c.side);
        PlayerScene::Stick(c.stick.x, c.stick.y);
        s.world.Run(1.5);
        EXPECT_NEAR(s.character->GetInputMovement().x, c.input.x, 1e-4f) << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(s.character->GetInputMovement().y, c.input.y, 1e-4f) << c.stick.x << "," << c.stick.y;
        EXPECT_EQ(s.character->IsRunning(), c.running) << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(GroundSpeed(*s.movement), c.speed, 0.02f) << c.stick.x << "," << c.stick.y;
    }
}

TEST(PlayerStick, TheNextbotSideStopsRunningWithAnEmptyBarAndStandsDuringTheCountdown) {
    {
        // The block ends this scene before the loop builds the next one, since both use the same
        // static axes and Player::Instance().
        PlayerScene s(Side::Nextbot);
        PlayerScene::Stick(0, 1);
        s.world.Run(1);
        EXPECT_TRUE(s.character->IsRunning());
        // With the first second this makes 13 s of full stick, past the 12.5 s that a full bar
        // lasts. The input then falls back to the walking cap of 0.6.
        s.world.Run(12);
        EXPECT_FALSE(s.character->IsRunning()) << "bar empty";
        EXPECT_NEAR(glm::length(s.character->GetInputMovement()), 0.6f, 1e-4f);
    }
    for (Side side : {Side::Nextbot, Side::Human}) {
        PlayerScene s(side);
        Interface::Windows().Game->StartGame(); // the countdown panel shows
        PlayerScene::Stick(0, 1);
        s.world.Frames(2);
        const float input = glm::length(s.character->GetInputMovement());
        // The limit of 0.9 lies above the walking cap of 0.6, so the Human side must have its full
        // running input, not just some movement.
        if (side == Side::Nextbot) EXPECT_EQ(input, 0) << "the Nextbot side waits for the countdown";
        else EXPECT_GT(input, 0.9f) << "the Human side moves during the countdown";
    }
}

TEST(PlayerStick, ADeadPlayerNeitherMovesNorLooks) {
    PlayerScene s;
    PlayerScene::Stick(0, 1);
    // 100 is a fresh player's whole health, so one hit kills. The stick still reads full forward
    // afterwards, so a zero input can only come from the death.
    s.player->GetDamage(100, nullptr);
    s.world.Frames(2);
    EXPECT_EQ(s.character->GetInputMovement(), Vec2(0));
    EXPECT_EQ(s.character->GetInputLook(), Vec2(0));
}

TEST(PlayerJump, ANextbotSideShortJumpStartsOnlyFromTheGround) {
    PlayerScene s(Side::Nextbot);
    const float ground = s.player->GetTransform().Position().y;
    s.player->ShortJump();
    float top = ground;
    bool refusedInAir = false;
    // Stepped one frame at a time to catch the peak; 90 frames are 1.5 s, enough for the hop to
    // land again.
    for (int i = 0; i < 90; ++i) {
        s.world.Frames(1);
        top = std::max(top, s.player->GetTransform().Position().y);
        // If the hop were already over by this frame, the flag would stay false and the test would
        // fail rather than pass without trying the mid-air jump.
        if (i == 20 && !s.movement->IsGrounded()) {
            s.movement->Jump(); // mid-air: refused on this side
            refusedInAir = !s.movement->IsJumping() || s.movement->StopJumping();
        }
    }
    EXPECT_GT(top - ground, 0.4f) << "a hop";
    EXPECT_LT(top - ground, 1.5f);
    EXPECT_TRUE(refusedInAir);
    EXPECT_TRUE(s.movement->IsGrounded()) << "back down";
}

TEST(PlayerJump, AHumanSideHeldJumpRisesThenHoversOneSecondAfterRelease) {
    PlayerScene s(Side::Human);
    const float ground = s.player->GetTransform().Position().y;
    s.player->PickUpLoot(LootType::Jump); // the jump button needs jump time
    s.player->Jump(true);
    s.world.Run(0.5);
    const float lifted = s.player->GetTransform().Position().y - ground;
    // A held jump climbs at a steady three times jumpForce, so the height after 0.5 s is simply
    // rate times time.
    EXPECT_NEAR(lifted, 0.5f * 3 * s.movement->GetSettings().jumpForce, 0.15f) << "constant lift";
    s.player->Jump(false);
    s.world.Frames(2);
    const float hover = s.player->GetTransform().Position().y;
    // Still inside the one-second hover that began at the release; the next 0.5 s brings the total
    // to about 1.4 s, past its end.
    s.world.Run(0.9);
    EXPECT_NEAR(s.player->GetTransform().Position().y, hover, 0.02f) << "hangs still";
    s.world.Run(0.5);
    EXPECT_LT(s.player->GetTransform().Position().y, hover - 0.1f) << "then falls";
    ASSERT_TRUE(s.world.RunUntil([&] { return s.movement->IsGrounded(); }, 3));
    // A jet: the Human side may start again in mid-air.
    s.player->PickUpLoot(LootType::Jump);
    s.player->Jump(true);
    s.world.Run(0.3);
    s.player->Jump(false);
    // Only 0.2 s after the release the player still hovers, so the direct Jump call below comes in
    // mid-air.
    s.world.Run(0.2);
    s.movement->Jump();
    EXPECT_TRUE(s.movement->IsJumping());
}

} // namespace

namespace {

// Steering in the air turns the drift but adds no speed past the running
// pace: a long jet flight with the stick held used to speed up without end.
TEST(PlayerJump, ALongFlightWithTheStickHeldDriftsNoFasterThanARun) {
    PlayerScene s(Side::Human);
    s.player->PickUpLoot(LootType::Jump);
    PlayerScene::Stick(0, 1);
    s.player->Jump(true);
    float fastest = 0;
    for (int i = 0; i < 8; ++i) {
        s.world.Run(0.5);
        // On the ground a plain run would meet both speed limits below, so a sample counts only if
        // it was taken in flight.
        ASSERT_FALSE(s.movement->IsGrounded()) << "still in the air after " << 0.5 * (i + 1) << " s";
        fastest = std::max(fastest, GroundSpeed(*s.movement));
    }
    EXPECT_GT(fastest, 5.0f) << "it still drifts along at a run";
    EXPECT_LT(fastest, s.movement->GetSettings().speedRunning + 0.05f);
    s.player->Jump(false);
}

TEST(PlayerCrouch, StandingUpWaitsForHeadRoom) {
    PlayerScene s;
    arena::GameObject* ceiling = s.world.Scene().CreateObject("Ceiling");
    // The box is 0.2 thick and centred at 1.9, so its underside is at 1.8: room for the crouched
    // capsule but not for the standing one.
    ceiling->GetTransform().SetPosition({0, 1.9f, 0});
    ceiling->AddComponent<arena::BoxCollider>()->SetSize({3, 0.2f, 3});
    s.world.Frames(2);
    s.movement->TryCrouch(true);
    EXPECT_TRUE(s.movement->IsCrouching());
    auto* controller = s.player->Owner()->GetComponent<arena::CharacterController>();
    EXPECT_FLOAT_EQ(controller->Height(), s.movement->GetSettings().crouchHeight);
    // The request is remembered: nothing calls TryCrouch again, yet the player stands up once the
    // ceiling is gone.
    s.movement->TryCrouch(false);
    s.world.Run(0.5);
    EXPECT_TRUE(s.movement->IsCrouching()) << "no head room";
    s.world.Scene().Destroy(ceiling);
    s.world.Run(0.2);
    EXPECT_FALSE(s.movement->IsCrouching());
    EXPECT_FLOAT_EQ(controller->Height(), TemplateTuning::Get().player.height);
}

TEST(PlayerMovement, RunningIntoALooseCratePushesIt) {
    PlayerScene s;
    arena::GameObject* crate = s.world.Scene().CreateObject("Crate");
    // A unit cube resting on the ground, its near face at z = 2, straight ahead of the player at
    // the origin.
    crate->GetTransform().SetPosition({0, 0.5f, 2.5f});
    crate->AddComponent<arena::BoxCollider>()->SetSize(arena::Vec3(1));
    crate->AddComponent<arena::Rigidbody>()->SetMass(5);
    s.world.Frames(2);
    PlayerScene::Stick(0, 1);
    s.world.Run(2);
    EXPECT_GT(crate->GetTransform().Position().z, 2.7f) << "pushed forward";
}

} // namespace
