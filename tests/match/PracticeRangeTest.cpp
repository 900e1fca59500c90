// The practice range as a person visits it, only through the devices: a
// click on the menu's Practice button opens the range; the captured mouse
// aims the rifle at a practice target and fires; W walks into the gun rack's
// grenade launcher; the mouse turns to the portal and W walks into it; the
// panel fades in, the main scene loads behind it, the panel fades out and the
// menu is there.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "ai/props/PracticeTarget.h"
#include "content/PracticeRangeScene.h"
#include "content/Viewer.h"
#include "match/GameWindow.h"
#include "match/PracticeRange.h"
#include "MatchWorld.h"
#include "support/Pictures.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/window/HeadlessGl.h"
#include "player/Character.h"
#include "player/Player.h"
#include "player/PortalTeleport.h"
#include "support/InputDriver.h"
#include "ui/MenuWindow.h"
#include "ui/SettingsWindow.h"

namespace {

using testpictures::PictureContext;
using testpictures::WriteScreenshot;
constexpr auto Reachable = &InputDriver::Reachable;

using arena::Vec3;


// The signed turn (right positive) and tilt (up positive) from the eye's view to `point`, degrees.
arena::Vec2 AngleTo(const arena::GameObject& eye, const Vec3& point) {
    const Vec3 f = eye.GetTransform().Forward(), d = point - eye.GetTransform().Position();
    const float yaw = std::atan2(glm::cross(Vec3(f.x, 0, f.z), Vec3(d.x, 0, d.z)).y, glm::dot(Vec3(f.x, 0, f.z), Vec3(d.x, 0, d.z)));
    const float pitch = std::atan2(d.y, glm::length(Vec3(d.x, 0, d.z))) - std::atan2(f.y, glm::length(Vec3(f.x, 0, f.z)));
    return {glm::degrees(yaw), glm::degrees(pitch)};
}

// Turns the view onto `point` with the captured mouse, a tenth of the way a frame.
void LookAt(MatchWorld& world, InputDriver& hands, const Vec3& point) {
    const float degreesPerPixel = Character::kLookScale * MatchWorld::kFrame * Orvik::Saves::CameraSensitivity();
    for (int i = 0; i < 40; ++i) {
        const arena::Vec2 error = AngleTo(*Player::Instance()->MainCamera(), point);
        if (std::abs(error.x) < 0.3f && std::abs(error.y) < 0.3f) return;
        const int x = static_cast<int>(std::lround(error.x / degreesPerPixel * 0.3f));
        const int y = static_cast<int>(std::lround(-error.y / degreesPerPixel * 0.3f));
        hands.MouseMotion(x, y);
        world.Frames(1);
    }
}

TEST(PracticeRange, FromTheMenuThroughTheGunsAndThePortalBackToTheMenu) {
    const std::unique_ptr<arena::HeadlessGl> gl = PictureContext();
    MatchWorld world(3);
    arena::Input::Reset();
    InputDriver hands(world.engine->AddSystem<arena::InputSystem>());
    world.Frames(1);
    MenuWindow* menu = Interface::Windows().Menu.Get();
    ASSERT_TRUE(menu && menu->Opened());

    const arena::RenderSettings lookBefore = arena::RenderSettings::Current();
    hands.Click(Reachable(menu->Owner(), "RangeButton"));
    world.Frames(2);
    EXPECT_EQ(world.Scene().Name(), Content::kPracticeRangeScene);
    PracticeRange* range = world.Scene().FindFirstObjectOfType<PracticeRange>();
    Player* player = Player::Instance();
    ASSERT_TRUE(range && player);
    EXPECT_EQ(Interface::GameStatus(), StatusOfGame::Game);
    EXPECT_EQ(player->WeaponId(), 1) << "the range hands out the rifle";
    EXPECT_FALSE(Interface::Windows().Menu->Opened());
    for (const char* tag : {"Target", "ExplosiveBarrel", "GasTank"}) {
        int count = 0;
        for (arena::GameObject* root : world.Scene().Roots())
            for (const arena::Transform* t : root->GetTransform().Children())
                if (const arena::Transform* props = t->Owner()->Name() == "Props" ? t : nullptr)
                    for (const arena::Transform* p : props->Children()) count += p->Owner()->CompareTag(tag);
        EXPECT_GE(count, 2) << tag;
    }
    for (int slot = 1; slot <= PracticeRange::kGuns; ++slot) EXPECT_NE(range->RackPickUp(slot), nullptr) << slot;

    // A click on the game view captures the mouse; it aims at the middle target and fires.
    GameWindow* game = Interface::Windows().Game.Get();
    hands.Click(Reachable(game->Owner(), "LookArea"));
    world.Frames(1);
    PracticeTarget* target = nullptr;
    std::vector<PracticeTarget*> targets;
    for (arena::GameObject* root : world.Scene().Roots()) root->GetComponentsInChildren(targets, false);
    for (PracticeTarget* t : targets)
        if (!target || glm::length(t->GetTransform().Position() - Vec3(0, 0, -4)) < glm::length(target->GetTransform().Position() - Vec3(0, 0, -4)))
            target = t;
    ASSERT_NE(target, nullptr);
    LookAt(world, hands, target->GetTransform().Position() + Vec3(0, 1.1f, 0));
    const arena::Vec2 anywhere(640, 360);
    hands.MouseButton(SDL_BUTTON_LEFT, true, anywhere);
    EXPECT_TRUE(world.RunUntil([&] { return target->IsHit(); }, 4)) << "the rifle knocked the target down";
    hands.MouseButton(SDL_BUTTON_LEFT, false, anywhere);
    world.Run(0.3);
    WriteScreenshot(*world.engine, gl.get(), "practice-range.png");

    // W walks into the rack's grenade launcher; the rack puts another there.
    LookAt(world, hands, range->RackPoint(4) + Vec3(0, 1.2f, 0));
    hands.Key(SDL_SCANCODE_W, true);
    EXPECT_TRUE(world.RunUntil([&] { return player->WeaponId() == 4; }, 5)) << "picked up the grenade launcher";
    hands.Key(SDL_SCANCODE_W, false);
    EXPECT_EQ(range->RackPickUp(4), nullptr);
    EXPECT_TRUE(world.RunUntil([&] { return range->RackPickUp(4) != nullptr; }, PracticeRange::kRestockSeconds + 1)) << "the rack is restocked";

    // The mouse turns to the portal, W walks in: the panel fades in over the range.
    PortalTeleport* portal = world.Scene().FindFirstObjectOfType<PortalTeleport>();
    ASSERT_NE(portal, nullptr);
    arena::Ref<arena::GameObject> portalObject(portal->Owner());
    arena::Ref<arena::CanvasGroup> panel(portal->Owner()->GetComponentInChildren<arena::CanvasGroup>(true));
    LookAt(world, hands, portal->GetTransform().Position());
    hands.Key(SDL_SCANCODE_W, true);
    ASSERT_TRUE(world.RunUntil([&] { return portal->LoadsRunning() > 0; }, 8)) << "walked into the portal";
    hands.Key(SDL_SCANCODE_W, false);
    world.Run(0.5);
    EXPECT_NEAR(panel->Alpha(), 0.5f, 0.05f) << "half way through the fade in";
    EXPECT_EQ(world.Scene().Name(), Content::kPracticeRangeScene);
    WriteScreenshot(*world.engine, gl.get(), "practice-range-portal.png");

    // The main scene loads behind the covered screen; the panel fades out over the menu.
    ASSERT_TRUE(world.RunUntil([&] { return world.Scene().Name() == Content::kStartupScene; }, 2));
    EXPECT_EQ(panel->Alpha(), 1) << "covered while the scene changes";
    EXPECT_EQ(Player::Instance(), nullptr) << "the range and its player are gone";
    WriteScreenshot(*world.engine, gl.get(), "practice-range-covered.png");
    world.Run(0.5);
    ASSERT_TRUE(portalObject) << "the portal outlives the scene it stood in until its fade is done";
    EXPECT_GT(panel->Alpha(), 0.3f);
    EXPECT_LT(panel->Alpha(), 0.7f);
    EXPECT_TRUE(world.RunUntil([&] { return !portalObject; }, 1)) << "it goes once faded out";
    MenuWindow* back = Interface::Windows().Menu.Get();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->Opened()) << "back at the menu";
    EXPECT_EQ(Interface::GameStatus(), StatusOfGame::Menu);
    EXPECT_EQ(arena::RenderSettings::Current().fogStart, lookBefore.fogStart) << "the stage's fog is back";
    EXPECT_EQ(arena::RenderSettings::Current().fogColor, lookBefore.fogColor);
    WriteScreenshot(*world.engine, gl.get(), "practice-range-back.png");
}

} // namespace

namespace {

// The settings' Menu button in the range leaves it for the main scene.
TEST(PracticeRange, TheSettingsMenuButtonGoesBackToTheMenu) {
    MatchWorld world(4);
    arena::Input::Reset();
    InputDriver hands(world.engine->AddSystem<arena::InputSystem>());
    world.Frames(1);
    hands.Click(Reachable(Interface::Windows().Menu->Owner(), "RangeButton"));
    world.Frames(3);
    ASSERT_EQ(world.Scene().Name(), Content::kPracticeRangeScene);
    hands.Click(Reachable(Interface::Windows().Game->Owner(), "SettingsButton"));
    world.Frames(1);
    ASSERT_TRUE(Interface::Windows().Settings->Opened());
    hands.Click(Reachable(Interface::Windows().Settings->Owner(), "MenuButton"));
    world.Frames(3);
    EXPECT_EQ(world.Scene().Name(), Content::kStartupScene);
    EXPECT_EQ(Player::Instance(), nullptr);
    MenuWindow* menu = Interface::Windows().Menu.Get();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->Opened());
    EXPECT_EQ(Interface::GameStatus(), StatusOfGame::Menu);
}

} // namespace
