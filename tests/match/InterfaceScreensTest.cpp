// The match's screens as a player sees them, rendered off-screen: the armed
// HUD, the Nextbot side's HUD, the death view and the menu after leaving a
// match. Each must be a real picture (never a blank or flat screen); the
// pictures stay in the build folder to be looked at.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <filesystem>
#include <set>

#include "content/Viewer.h"
#include "match/GameWindow.h"
#include "match/LoadingWindow.h"
#include "match/RespawnWindow.h"
#include "MatchWorld.h"
#include "platform/ui/Button.h"
#include "platform/window/HeadlessGl.h"
#include "player/Character.h"
#include "player/Player.h"
#include "ui/MenuWindow.h"

namespace {

// Distinct colours (5 bits a channel) of a picture file; 0 when unreadable.
std::size_t Colours(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 3);
    if (!data) return 0;
    std::set<std::uint32_t> colours;
    for (int i = 0; i < w * h * 3; i += 3) colours.insert((data[i] >> 3) << 10 | (data[i + 1] >> 3) << 5 | (data[i + 2] >> 3));
    stbi_image_free(data);
    return colours.size();
}

std::string Shot(arena::Engine& engine, arena::HeadlessGl& gl, const char* name, Viewer::CameraView view) {
    const auto folder = std::filesystem::path(ARENA_TEST_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / name).string();
    EXPECT_TRUE(Viewer::Screenshot(engine, gl, view, path)) << name;
    return path;
}

TEST(InterfaceScreens, HudDeathViewAndMenuAreRealPictures) {
    arena::HeadlessGl gl(960, 540, arena::ContextOptions{true, false, true}, true);
    {
        MatchWorld world(6);
        world.Load(Configuration::MapType::BigCity, Configuration::PlayerType::Human);
        world.BeginRound();
        world.Run(6);
        GameWindow* game = Interface::Windows().Game.Get();
        Player::Instance()->CharacterCore()->SwitchWeeapon(1);
        game->RedrawJumpTime(0.6f);
        game->UpdateRunEnergy(0.4f);
        EXPECT_GT(Colours(Shot(*world.engine, gl, "Hud_Human.png", Viewer::CameraView::Player)), 60u);

        RespawnWindow* respawn = Interface::Windows().Respawn.Get();
        respawn->Show(false);
        EXPECT_GT(Colours(Shot(*world.engine, gl, "Respawn_Death.png", Viewer::CameraView::Player)), 60u);
        respawn->Menu();
        world.Frames(1);
        ASSERT_TRUE(Interface::Windows().Menu->Opened());
        EXPECT_GT(Colours(Shot(*world.engine, gl, "Menu_AfterMatch.png", Viewer::CameraView::Player)), 60u)
            << "leaving a match never shows a blank screen";

        // The menu's play button starts the next match through the loading window.
        arena::Transform* play = Interface::Windows().Menu->Owner()->GetTransform().Find("SafeArea")->Find("LobbyPanel")->Find("PlayButton");
        ASSERT_NE(play, nullptr);
        play->Owner()->GetComponent<arena::Button>()->Press();
        world.Frames(2);
        EXPECT_NE(world.CurrentLevel(), nullptr);
        EXPECT_FALSE(Interface::Windows().Menu->Opened());
        EXPECT_TRUE(Interface::Windows().Loading->Opened());
        EXPECT_GT(Colours(Shot(*world.engine, gl, "Loading.png", Viewer::CameraView::Player)), 60u);
        ASSERT_TRUE(world.RunUntil([] { return !Interface::Windows().Loading->Opened(); }, 30));
        EXPECT_EQ(Interface::GameStatus(), StatusOfGame::Game);
        EXPECT_TRUE(game->StartTimerActive());
        EXPECT_GT(Colours(Shot(*world.engine, gl, "Menu_Play.png", Viewer::CameraView::Player)), 60u);
    }
    {
        MatchWorld world(7);
        world.Load(Configuration::MapType::DeDust2, Configuration::PlayerType::Nextbot);
        world.BeginRound();
        world.Run(6);
        GameWindow* game = Interface::Windows().Game.Get();
        game->ShowShortJumpButton(true);
        game->RedrawJumpTime(0.25f);
        EXPECT_FALSE(game->AttackButtonShown());
        EXPECT_GT(Colours(Shot(*world.engine, gl, "Hud_Nextbot.png", Viewer::CameraView::Player)), 60u);
    }
}

} // namespace
