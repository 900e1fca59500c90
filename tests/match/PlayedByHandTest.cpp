// Two rounds on a real map played only through the devices: in the first, as
// on a desktop, keys walk and jump, the captured mouse looks and fires, a
// click presses the respawn button; in the second, as on a phone, fingers
// press the side toggle and the respawn button, push the stick and drag
// across the look area. The test only puts the scene's pieces in place (a
// ledge, two pick-ups, the nextbots the player meets) and reads the game's
// state to check what the player would see.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "ai/Human.h"
#include "platform/physics/CharacterController.h"
#include "ai/Nextbot.h"
#include "content/Viewer.h"
#include "match/GameWindow.h"
#include "match/Loot.h"
#include "match/RespawnWindow.h"
#include "match/ScoreboardWindow.h"
#include "match/Layers.h"
#include "MatchWorld.h"
#include "support/Pictures.h"
#include "platform/core/Resources.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/window/HeadlessGl.h"
#include "player/Character.h"
#include "player/LookZone.h"
#include "player/Player.h"
#include "player/PlayerJoystick.h"
#include "support/InputDriver.h"

namespace {

using testpictures::PictureContext;
using testpictures::WriteScreenshot;
constexpr auto Reachable = &InputDriver::Reachable;

using arena::Vec3;
constexpr int kRoundTime = 30;


float GroundBelow(const Vec3& p) {
    arena::RaycastHit hit;
    const bool found = arena::PhysicsWorld::Current()->Raycast(p + Vec3(0, 2, 0), Vec3(0, -1, 0), 10, arena::LayerBit(Layers::Default), hit);
    return found ? hit.Point.y : p.y;
}

arena::GameObject* PlaceLoot(LootType type, const Vec3& at) {
    return arena::Resources::LoadTemplate("Prefabs/Loot/Loot_" + std::string(ToString(type)))->Instantiate(at, arena::Identity());
}

float FlatAngle(const Vec3& a, const Vec3& b) {
    const Vec3 x = glm::normalize(Vec3(a.x, 0, a.z)), y = glm::normalize(Vec3(b.x, 0, b.z));
    return glm::degrees(std::acos(std::clamp(glm::dot(x, y), -1.0f, 1.0f)));
}

TEST(PlayedByHand, TwoRoundsThroughKeysMouseClicksAndFingers) {
    const std::unique_ptr<arena::HeadlessGl> gl = PictureContext();
    MatchWorld world(5, [](nlohmann::json& doc) { doc["_roundTime"] = kRoundTime; });
    arena::Input::Reset();
    InputDriver hands(world.engine->AddSystem<arena::InputSystem>());
    Level* level = world.Load(Configuration::MapType::BigCity, Configuration::PlayerType::Human);
    ASSERT_NE(level, nullptr);
    world.BeginRound();
    world.Frames(1);
    const WindowsPreset windows = Interface::Windows();
    GameWindow* game = windows.Game.Get();
    RespawnWindow* respawn = windows.Respawn.Get();
    Player* player = Player::Instance();
    ASSERT_TRUE(player && game && respawn);
    auto position = [&] { return Player::Instance()->GetTransform().Position(); };
    // The view turns this much per pixel of look movement (mouse or finger).
    const float degreesPerPixel = Character::kLookScale * MatchWorld::kFrame * Orvik::Saves::CameraSensitivity();

    // The scene ahead of the spawn: a jump pick-up, a 0.5 m ledge 4.5 m on
    // with a rifle on it, a nextbot to the right of the ledge.
    const Vec3 start = position();
    const Vec3 forward = glm::normalize(Vec3(player->GetTransform().Forward().x, 0, player->GetTransform().Forward().z));
    const Vec3 right = glm::cross(forward, arena::kUp) * -1.0f;
    const float ground = GroundBelow(start);
    PlaceLoot(LootType::Jump, start + forward * 2.5f);
    const Vec3 ledgeCentre = Vec3(start.x, ground, start.z) + forward * 10.5f;
    arena::GameObject* ledge = world.Scene().CreateObject("Ledge");
    ledge->GetTransform().SetPosition(ledgeCentre + Vec3(0, 0.25f, 0));
    ledge->GetTransform().SetRotation(player->GetTransform().Rotation());
    ledge->AddComponent<arena::BoxCollider>()->SetSize({6, 0.5f, 12});
    PlaceLoot(LootType::Weapon_1, ledgeCentre + Vec3(0, 0.5f, 0) - forward * 3.0f);
    // Only the two nextbots of the scene take part: the other combatants stand
    // aside (switched off, still on the scoreboard), so the AI's course of the
    // round cannot wander into the scene.
    for (std::size_t i = 2; i < level->Nextbots().size(); ++i) level->Nextbots()[i]->Owner()->SetActive(false);
    for (const auto& human : level->Humans()) human->Owner()->SetActive(false);
    Nextbot* target = level->Nextbots()[0].Get();
    target->ForceMoveToPoint(ledgeCentre + right * 9.0f);
    world.Frames(1);

    // A click on the game view captures the mouse: it looks from now on.
    hands.Click(Reachable(game->Owner(), "LookArea"));
    world.Frames(1);
    EXPECT_TRUE(LookZone::Instance()->IsActive());
    EXPECT_EQ(player->WeaponId(), 0) << "the capturing click fires nothing";

    // W walks into the jump pick-up.
    hands.Key(SDL_SCANCODE_W, true);
    EXPECT_TRUE(world.RunUntil([&] { return player->JumpTime() > 0; }, 3)) << "walked into the jump pick-up";
    EXPECT_TRUE(game->JumpButtonShown());
    // Space jumps onto the ledge, W still held.
    ASSERT_TRUE(world.RunUntil([&] { return glm::dot(position() - start, forward) > 3.6f; }, 3));
    hands.Key(SDL_SCANCODE_SPACE, true);
    world.Run(0.25);
    hands.Key(SDL_SCANCODE_SPACE, false);
    EXPECT_TRUE(world.RunUntil([&] { return player->WeaponId() == 1; }, 4)) << "picked the rifle up on the ledge";
    hands.Key(SDL_SCANCODE_W, false);
    world.Run(1.5);
    EXPECT_NEAR(position().y, ground + 0.5f, 0.1f) << "standing on the ledge";
    EXPECT_TRUE(game->AttackButtonShown());

    // The mouse turns the view to the nextbot, the left button fires until it drops.
    const Vec3 eye = player->MainCamera()->GetTransform().Position();
    const float before = FlatAngle(player->MainCamera()->GetTransform().Forward(), target->GetTransform().Position() - eye);
    const int pixels = static_cast<int>(std::lround(before / degreesPerPixel));
    for (int i = 0; i < 10; ++i) {
        hands.MouseMotion(pixels / 10, 0);
        world.Frames(1);
    }
    const float after = FlatAngle(player->MainCamera()->GetTransform().Forward(), target->GetTransform().Position() - eye);
    EXPECT_LT(after, 3.0f) << "the view turned to the nextbot (from " << before << " degrees)";
    const int score = Orvik::Saves::PlayerScore(), humanKills = Orvik::Saves::PlayerHumanKills();
    const arena::Vec2 anywhere(960, 540); // the captured mouse has no place
    hands.MouseButton(SDL_BUTTON_LEFT, true, anywhere);
    EXPECT_TRUE(world.RunUntil([&] { return target->IsDead(); }, 4)) << "health left " << target->Health();
    hands.MouseButton(SDL_BUTTON_LEFT, false, anywhere);
    EXPECT_EQ(Orvik::Saves::PlayerScore(), score + 1);
    EXPECT_EQ(Orvik::Saves::PlayerHumanKills(), humanKills + 1);
    EXPECT_EQ(player->PlayerInfo()->Score, 1);

    // W walks off the ledge into a second nextbot: its touch kills.
    Nextbot* killer = level->Nextbots()[1].Get();
    const Vec3 view = glm::normalize(Vec3(player->MainCamera()->GetTransform().Forward().x, 0, player->MainCamera()->GetTransform().Forward().z));
    killer->ForceMoveToPoint(Vec3(position().x, ground, position().z) + view * 2.5f);
    const int killerScore = killer->PlayerInfo()->Score;
    hands.Key(SDL_SCANCODE_W, true);
    EXPECT_TRUE(world.RunUntil([&] { return player->IsDead(); }, 4)) << "walked into the nextbot";
    hands.Key(SDL_SCANCODE_W, false);
    EXPECT_EQ(killer->PlayerInfo()->Score, killerScore + 1) << "the nextbot that touched the player has the kill";
    EXPECT_FALSE(hands.System().MouseCaptured()) << "the cursor is let go for the windows";

    // The death view two seconds later.
    EXPECT_FALSE(respawn->Opened());
    world.Run(Player::kHandsHideDelay + Player::kRespawnWindowDelay + 0.05);
    ASSERT_TRUE(respawn->Opened());
    EXPECT_FALSE(respawn->EndOfRound());
    EXPECT_EQ(respawn->TitleText(), "You was killed");
    EXPECT_FALSE(respawn->SelectSideShown());
    EXPECT_TRUE(windows.Scoreboard->Opened());

    // The respawn button brings the player back, protected for a while: a
    // nextbot put on top of it cannot hurt it.
    hands.Click(Reachable(respawn->Owner(), "RespawnButton"));
    world.Frames(1);
    EXPECT_FALSE(respawn->Opened());
    EXPECT_FALSE(windows.Scoreboard->Opened());
    EXPECT_EQ(player->Health(), 100);
    EXPECT_TRUE(PlayerJoystick::TakesNewTouches());
    killer->ForceMoveToPoint(position());
    world.Run(Configuration::Data().PlayerNonDamageTime() - 0.25);
    EXPECT_EQ(player->Health(), 100) << "protected after the respawn";
    EXPECT_FALSE(player->CanGetDamage());
    killer->ForceMoveToPoint(start + forward * 40.0f);
    world.Run(0.5);
    EXPECT_TRUE(player->CanGetDamage()) << "the protection ran out";

    // The round runs out: the end-of-round view with the scoreboard.
    ASSERT_TRUE(world.RunUntil([] { return Interface::GameStatus() == StatusOfGame::RoundEnd; }, kRoundTime + 6));
    world.Frames(1);
    ASSERT_TRUE(respawn->Opened());
    EXPECT_TRUE(respawn->EndOfRound());
    EXPECT_EQ(respawn->TitleText(), "完成第1轮!");
    EXPECT_TRUE(respawn->SelectSideShown());
    EXPECT_TRUE(windows.Scoreboard->Opened());
    EXPECT_EQ(level->CurrentRound, 2);
    EXPECT_FALSE(game->AttackButtonShown());
    WriteScreenshot(*world.engine, gl.get(), "PlayedByHand_RoundEnd.png");

    // A finger on the Nextbot side's toggle, then on the respawn button:
    // round 2 on the other side.
    hands.Tap(1, Reachable(respawn->Owner(), "NextbotToggle"));
    world.Frames(1);
    EXPECT_EQ(respawn->SelectedType(), Configuration::PlayerType::Nextbot);
    hands.Tap(1, Reachable(respawn->Owner(), "RespawnButton"));
    world.Frames(1);
    EXPECT_FALSE(respawn->Opened());
    Player* second = Player::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->PlayerType(), Configuration::PlayerType::Nextbot);
    // Round 2 tries the phone's controls below; a nextbot's touch or a human's
    // shots during the countdown or the walk would cut that short (the AI's
    // course decides who comes by), so the others stand aside as in round 1.
    for (const auto& n : world.CurrentLevel()->Nextbots())
        if (n) n->Owner()->SetActive(false);
    for (const auto& human : world.CurrentLevel()->Humans())
        if (human) human->Owner()->SetActive(false);
    EXPECT_EQ(Interface::GameStatus(), StatusOfGame::Game);
    EXPECT_TRUE(game->StartTimerActive());
    EXPECT_EQ(game->StartTimerText(), "5");
    world.Run(1);
    EXPECT_EQ(game->StartTimerText(), "4") << "the countdown runs";
    world.Run(GameWindow::kStartCountdown);
    EXPECT_FALSE(game->StartTimerActive());
    EXPECT_EQ(game->RoundTimerText(), GameWindow::FormatRoundTime(kRoundTime - 1));

    // On the phone's controls now: a finger pushes the stick forward, another
    // drags across the look area.
    // The new player stands where round 1 began, facing the open way it faced
    // then (its own spawn point is a random one, maybe against a wall).
    auto* controller = second->GetComponent<arena::CharacterController>();
    controller->SetEnabled(false);
    second->GetTransform().SetPosition(start);
    second->GetTransform().SetRotation(arena::LookRotation(forward));
    controller->SetEnabled(true);
    world.Frames(1);
    const Vec3 from = position();
    const Vec3 ahead = second->GetTransform().Forward();
    const arena::Vec2 stick = Reachable(game->Owner(), "JoystickArea");
    hands.Finger(SDL_FINGERDOWN, 1, stick);
    hands.Finger(SDL_FINGERMOTION, 1, stick + arena::Vec2(0, 60));
    world.Run(1);
    EXPECT_GT(glm::dot(position() - from, ahead), 1.0f) << "the stick walks the Nextbot side's player";
    hands.Finger(SDL_FINGERUP, 1, stick + arena::Vec2(0, 60));
    const arena::Vec2 look = Reachable(game->Owner(), "LookArea");
    hands.Finger(SDL_FINGERDOWN, 2, look);
    world.Frames(1);
    for (int i = 1; i <= 10; ++i) {
        hands.Finger(SDL_FINGERMOTION, 2, look + arena::Vec2(15.0f * i, 0));
        world.Frames(1);
    }
    hands.Finger(SDL_FINGERUP, 2, look + arena::Vec2(150, 0));
    ASSERT_FALSE(second->IsDead());
    EXPECT_NEAR(FlatAngle(second->GetTransform().Forward(), ahead), 150 * degreesPerPixel, 0.5f) << "a 150 pixel drag turns the view";
}

} // namespace

