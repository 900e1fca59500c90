// The menu on the real start-up scene: map locks, the selection, the rank
// table of the chosen side and the rewards it grants, the loading window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/LoadingWindow.h"
#include "platform/debug/DebugOptionRegistry.h"
#include "platform/debug/DebugPanel.h"
#include "platform/input/Input.h"
#include "tools/DebugOptions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Toggle.h"
#include "player/PlayerJoystick.h"
#include "support/AllocationCounter.h"
#include "support/GameWorld.h"
#include "ui/LeaderboardWindow.h"
#include "ui/MapItem.h"
#include "ui/MenuWindow.h"
#include "platform/ui/Text.h"
#include "ui/MoneyHolder.h"
#include "ui/RankTableItems.h"

namespace {

using MapType = Configuration::MapType;
using PlayerType = Configuration::PlayerType;

// Looked up at each call, so no test holds on to a window from an earlier world.
MenuWindow* Menu() { return Interface::Windows().Menu.Get(); }

// The start-up scene is built in the first frame and the map holder opens the menu in the next.
void OpenMenu(GameWorld& world) { world.Frames(1); }

// Finds the tile through the menu's object tree and returns null when the map has none, which the
// map reward test relies on after destroying one.
MapItem* Tile(MapType map) {
    std::vector<MapItem*> tiles;
    Menu()->Owner()->GetComponentsInChildren(tiles, true);
    for (MapItem* t : tiles)
        if (t->Map() == map) return t;
    return nullptr;
}

// Reads the lock from the overlay object and checks it against the toggle at the same time, so
// each use also tests that the two agree. The map must have a tile; a null one is not handled.
bool Locked(MapType map) {
    MapItem* tile = Tile(map);
    const bool overlay = tile->Owner()->GetTransform().Children().front()->Find("Locked")->Owner()->ActiveSelf();
    EXPECT_EQ(overlay, !tile->GetComponent<arena::Toggle>()->Interactable()) << "the overlay shows exactly when the tile cannot be chosen";
    return overlay;
}

// One ladder entry in the configuration's JSON shape. The rank icon is filled in just when a name
// is given, so an unnamed milestone is one that pays a reward without being a new rank.
nlohmann::json Milestone(int target, const char* type, const char* description = "", const char* name = "", int rewardId = 0) {
    return {{"RewardTitle", std::string(type) + " at " + std::to_string(target)},
            {"RewardDescription", description},
            {"RankName", name},
            {"RankIcon", *name ? "Textures/Ranks/Human_Rookie" : ""},
            {"TargetScore", target},
            {"RewardIcon", "Textures/Rewards/Coins"},
            {"RewardType", type},
            {"RewardId", rewardId}};
}

// Returns an edit for GameWorld to apply to the configuration document: it replaces the human
// ladder and leaves the nextbot one alone. The list is captured by value because the parameter is
// gone by the time the edit runs.
auto HumanLadder(std::vector<nlohmann::json> milestones) {
    return [milestones](nlohmann::json& doc) { doc["_humansRanks"] = milestones; };
}

// Goes from the default locks to stored ones and then to unlocking, all in one world, so the
// BigCity selection made by the click is still there to be checked after the redraws.
TEST(MenuWindow, AFreshInstallOpensLabyrinthAndBigCityAndLocksTheRest) {
    GameWorld world;
    OpenMenu(world);
    ASSERT_TRUE(Menu()->Opened()) << "the menu opens on the map holder's first frame";
    EXPECT_EQ(Interface::GameStatus(), StatusOfGame::Menu);
    for (MapType map : {MapType::Labyrinth, MapType::BigCity}) EXPECT_FALSE(Locked(map)) << static_cast<int>(map);
    for (MapType map : {MapType::DeDust2, MapType::Lloydminster, MapType::Backrooms}) EXPECT_TRUE(Locked(map)) << static_cast<int>(map);
    EXPECT_EQ(Menu()->SelectedMap, MapType::Labyrinth);
    EXPECT_EQ(Menu()->SelectedPlayer, PlayerType::Human);

    // A click on a locked tile changes nothing; on an open one it selects.
    arena::Toggle* dust = Tile(MapType::DeDust2)->GetComponent<arena::Toggle>();
    dust->OnPointerClick({});
    EXPECT_FALSE(dust->IsOn());
    EXPECT_EQ(Menu()->SelectedMap, MapType::Labyrinth);
    Tile(MapType::BigCity)->GetComponent<arena::Toggle>()->OnPointerClick({});
    EXPECT_EQ(Menu()->SelectedMap, MapType::BigCity);

    // Stored values: 0 locks Labyrinth, 2 counts as locked; a redraw (tile re-enabled) does not reselect Labyrinth.
    arena::PlayerPrefs().SetInt("Map_Labyrinth_Opened", 0);
    arena::PlayerPrefs().SetInt("Map_Backrooms_Opened", 2);
    for (MapType map : {MapType::Labyrinth, MapType::Backrooms}) {
        // A tile reads the store when it is enabled, so switching it off and on is what makes the
        // values written above show.
        Tile(map)->Owner()->SetActive(false);
        Tile(map)->Owner()->SetActive(true);
        EXPECT_TRUE(Locked(map));
    }
    EXPECT_EQ(Menu()->SelectedMap, MapType::BigCity);
    // Writing Opened stores 1 at once and lifts the lock in the same call.
    Tile(MapType::Backrooms)->SetOpened(true);
    EXPECT_EQ(arena::PlayerPrefs().GetInt("Map_Backrooms_Opened"), 1);
    EXPECT_FALSE(Locked(MapType::Backrooms));
}

// The three milestones are at 0, 10 and 25, and the middle one has no name, which keeps the
// milestone reached and the rank reached apart.
TEST(MenuWindow, TheRankTableShowsTheCurrentMilestoneAndTheKillsTowardsTheNext) {
    GameWorld world(1, HumanLadder({Milestone(0, "None", "", "Rookie"), Milestone(10, "Gold", "50"), Milestone(25, "None", "", "Scout")}));
    OpenMenu(world);
    Orvik::Saves::PlayerHumanKills() = 12;
    MenuWindow* menu = Menu();
    // 12 kills are past 10 and short of 25, so the milestone at index 1 is the current one.
    EXPECT_EQ(menu->GetProgressId(), 1);
    menu->OpenPlayerPanel();
    EXPECT_TRUE(menu->PlayerPanelShown());
    EXPECT_EQ(menu->PlayerPanelAlpha(), 0) << "invisible while the table is built";
    EXPECT_TRUE(menu->LobbyPanelShown());
    // The table is finished in the frame after the panel opens; until then the panel is
    // transparent and the lobby stays visible behind it.
    world.Frames(1);
    // Counted from the current milestone: 12 - 10 = 2 kills done out of 25 - 10 = 15.
    EXPECT_EQ(menu->ScoreText(), "2/15");
    EXPECT_EQ(menu->PlayerPanelAlpha(), 1);
    EXPECT_FALSE(menu->LobbyPanelShown());
    EXPECT_EQ(menu->PlayerSkinShown(), "Textures/Sides/Human");
    const auto& items = menu->RankTableItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_FLOAT_EQ(items[0]->Progress(), 1);
    EXPECT_NEAR(items[1]->Progress(), 2.0f / 15, 1e-6);
    EXPECT_TRUE(items[0]->Rewarded() && items[1]->Rewarded());
    EXPECT_FALSE(items[2]->Rewarded());
    EXPECT_FALSE(items[2]->ProgressBarShown()) << "the highest milestone has no bar";
    EXPECT_EQ(items[2]->Owner()->GetTransform().SiblingIndex(), 0) << "highest on top";
    EXPECT_EQ(items[0]->Owner()->GetTransform().SiblingIndex(), 2);
    EXPECT_FALSE(menu->NewRankShown()) << "the named rank reached is still Rookie";
    // Destroyed rows leave at the end of a frame, so the old ones need one more frame before the
    // count is right.
    world.Frames(1);
    EXPECT_EQ(items[0]->GetTransform().Parent()->ChildCount(), 3u) << "the rows of the earlier tables are gone";

    // Reaching the named rank at 25 shows the new-rank effect once; hiding the menu switches it off.
    Orvik::Saves::PlayerHumanKills() = 25;
    menu->OpenPlayerPanel();
    world.Frames(1);
    // 25 is the last milestone, so there is nothing left to count towards.
    EXPECT_EQ(menu->ScoreText(), "0/0");
    EXPECT_TRUE(menu->NewRankShown());
    menu->Hide();
    EXPECT_FALSE(menu->NewRankShown());
    menu->Show();
    menu->OpenPlayerPanel();
    world.Frames(1);
    // The table is opened again with the same kills, so the rank is no longer new and the effect
    // stays off.
    EXPECT_FALSE(menu->NewRankShown());

    // Below the first threshold the header never reads negative.
    Orvik::Saves::PlayerNextbotKills() = 0;
    // This side keeps its configured ladder, so the test looks for a minus sign and not for an
    // exact text.
    menu->SelectedPlayer = PlayerType::Nextbot;
    menu->OpenPlayerPanel();
    world.Frames(1);
    EXPECT_EQ(menu->PlayerSkinShown(), "Textures/Sides/Nextbot");
    EXPECT_EQ(menu->ScoreText().find('-'), std::string::npos) << menu->ScoreText();
}

TEST(MenuWindow, RewardsReachedSinceTheLastOpeningArePaidOnceInOrder) {
    GameWorld world(1, HumanLadder({Milestone(0, "None", "", "Rookie"), Milestone(10, "Gold", " 250 "),
                                    Milestone(20, "Map", "Lloydminster", "", 1), Milestone(40, "Gold", "1000")}));
    OpenMenu(world);
    MenuWindow* menu = Menu();
    menu->Hide(); // the tiles are inactive now
    // Passes the milestones at 10 and 20 in one go but not the one at 40, so two rewards are due
    // together and the 1000 coins are not.
    Orvik::Saves::PlayerHumanKills() = 30;
    const int before = Orvik::Saves::Coins();
    EXPECT_TRUE(menu->CheckRankReward());
    // The spaces around the 250 in the description do not matter.
    EXPECT_EQ(Orvik::Saves::Coins(), before + 250);
    EXPECT_EQ(MoneyHolder::Instance()->Shown(), std::to_string(before + 250));
    // The index of the last milestone paid, stored so that the second check below finds nothing to
    // pay.
    EXPECT_EQ(Orvik::Saves::PlayerHumanLastReward(), 2);
    EXPECT_EQ(arena::PlayerPrefs().GetInt("Map_Lloydminster_Opened"), 1);
    menu->Show();
    EXPECT_FALSE(Locked(MapType::Lloydminster)) << "the inactive tile was redrawn unlocked";
    EXPECT_FALSE(menu->CheckRankReward()) << "nothing new since";
    EXPECT_EQ(Orvik::Saves::Coins(), before + 250);
}

// The debug panel's kill buttons raise the saved counts at once; the rewards
// they reach wait for the next opening of the menu.
TEST(MenuWindow, KillsRaisedFromTheDebugPanelArePaidAtTheNextOpening) {
    GameWorld world(1, HumanLadder({Milestone(0, "None", "", "Rookie"), Milestone(10, "Gold", " 250 "),
                                    Milestone(20, "Map", "Lloydminster", "", 1), Milestone(40, "Gold", "1000")}));
    // Clears input left by an earlier test, which could otherwise open or close the panel.
    arena::Input::Reset();
    auto& panel = world.engine->AddSystem<arena::debug::DebugPanel>(nullptr);
    DebugOptions::OnStartup();
    OpenMenu(world);
    MenuWindow* menu = Menu();
    menu->Hide();
    // Everything below is compared with these starting values and not with fixed numbers.
    const int coins = Orvik::Saves::Coins(), kills = Orvik::Saves::PlayerHumanKills();

    const arena::ButtonId f1 = arena::Input::Button(arena::Input::kDebugPanel);
    // Pressed and released before the frame runs: a tap shorter than a frame still has to open the
    // panel.
    arena::Input::SetButton(f1, true);
    arena::Input::SetButton(f1, false);
    world.Frames(1);
    ASSERT_TRUE(panel.IsOpen());
    // Two times 10 kills reach both the gold milestone at 10 and the map milestone at 20.
    for (int i = 0; i < 2; ++i) {
        const arena::debug::Option* add = arena::debug::OptionRegistry::Instance().Find("Player Human", "H_Add_10_Score");
        ASSERT_NE(add, nullptr);
        add->invoke(); // what the panel's button does when clicked
    }
    EXPECT_EQ(Orvik::Saves::PlayerHumanKills(), kills + 20);
    // The panel's own read-out has to follow the saved count, not a copy taken earlier.
    EXPECT_EQ(arena::debug::OptionRegistry::Instance().Find("Player Human", "H_Score")->read(), kills + 20);
    world.Frames(1);
    EXPECT_EQ(Orvik::Saves::Coins(), coins) << "nothing is paid before the menu opens";
    EXPECT_TRUE(Locked(MapType::Lloydminster));

    menu->Show();
    // Showing the menu is enough to pay; the test does not call CheckRankReward itself.
    EXPECT_EQ(Orvik::Saves::Coins(), coins + 250);
    EXPECT_EQ(MoneyHolder::Instance()->Shown(), std::to_string(coins + 250));
    EXPECT_EQ(Orvik::Saves::PlayerHumanLastReward(), 2);
    EXPECT_FALSE(Locked(MapType::Lloydminster)) << "the map milestone opened its tile";
}

TEST(RankTableItem, GoldPaysTheWholeNumberOfItsDescriptionAndNothingForAnythingElse) {
    GameWorld world;
    OpenMenu(world);
    struct Case {
        const char* description;
        // The whole text has to be a number once outer spaces are dropped. A sign is accepted, so
        // "-5" takes five coins away, while "12abc" and "1.5" pay nothing instead of 12 or 1. The
        // last value does not fit in a 32-bit int and pays nothing either.
        int coins;
    } cases[] = {{" 250 ", 250}, {"100", 100}, {"+7", 7}, {"-5", -5}, {"12abc", 0}, {"", 0}, {"1.5", 0}, {"99999999999", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        arena::GameObject* go = arena::Resources::LoadTemplate("Prefabs/Interface/RankMilestone_Gold")->Instantiate();
        auto* item = go->GetComponent<RankTableItem_Gold>();
        Configuration::RankPreset rank;
        rank.RewardType = Configuration::RankRewardType::Gold;
        rank.RewardDescription = c.description;
        item->Set(rank);
        EXPECT_EQ(item->Type(), Configuration::RankRewardType::Gold);
        // Read anew for each case, since the coins carry over from one to the next.
        const int before = Orvik::Saves::Coins();
        item->DoReward();
        EXPECT_EQ(Orvik::Saves::Coins(), before + c.coins);
    }
}

TEST(RankTableItem, AMapRewardIsStoredEvenWithoutATileOfThatMap) {
    GameWorld world;
    OpenMenu(world);
    Tile(MapType::Backrooms)->Owner()->GetScene().Destroy(Tile(MapType::Backrooms)->Owner());
    // Destruction takes effect at the end of the frame; before that the tile would still be found.
    world.Frames(1);
    ASSERT_EQ(Tile(MapType::Backrooms), nullptr);
    arena::GameObject* go = arena::Resources::LoadTemplate("Prefabs/Interface/RankMilestone_Map")->Instantiate();
    Configuration::RankPreset rank;
    rank.RewardType = Configuration::RankRewardType::Map;
    // Id 2 stands for Backrooms, the map whose tile was just removed, so the reward has to reach
    // the store without one.
    rank.RewardId = 2;
    go->GetComponent<RankTableItem_Map>()->Set(rank);
    go->GetComponent<RankTableItem_Map>()->DoReward();
    EXPECT_TRUE(MapItem::IsOpened(MapType::Backrooms));
}

TEST(LoadingWindow, TheBarStepsOnItsShownFillAndHandsOverOnlyAtTheEnd) {
    GameWorld world(5);
    OpenMenu(world);
    MenuWindow* menu = Menu();
    menu->SelectedMap = MapType::BigCity;
    menu->StartGame();
    LoadingWindow* loading = Interface::Windows().Loading.Get();
    ASSERT_TRUE(loading->Opened());
    EXPECT_FALSE(menu->Opened());
    EXPECT_EQ(loading->ShownProgress(), 0);
    float last = 0;
    // The time limit ends the loop if loading gets stuck, and the assertion after it then reports
    // that.
    while (loading->Opened() && world.Time() < 40) {
        // Checked before every frame, so a change to Game while the bar is still up would fail
        // here.
        EXPECT_EQ(Interface::GameStatus(), StatusOfGame::Menu);
        world.Frames(1);
        EXPECT_LE(loading->ShownProgress(), 1.0f);
        // At one bar per second a frame may add at most its own length; the small extra covers
        // float rounding.
        EXPECT_LE(loading->ShownProgress() - last, GameWorld::kFrame + 1e-5f) << "one bar per second at most";
        last = loading->ShownProgress();
    }
    ASSERT_FALSE(loading->Opened()) << "loading ended";
    EXPECT_TRUE(Interface::Windows().Leaderboard->PlayersLoaded);
    EXPECT_EQ(Interface::GameStatus(), StatusOfGame::Game);
    EXPECT_TRUE(PlayerJoystick::Instance()->Interactive);

    // A second opening starts from an empty bar.
    loading->Show();
    // Both values have to be reset: with the old target kept, the empty bar would start filling at
    // once.
    EXPECT_EQ(loading->ShownProgress(), 0);
    EXPECT_EQ(loading->TargetProgress(), 0);
}

TEST(LoadingWindow, TheShownFillMovesOneBarPerSecondWithoutOvershooting) {
    GameWorld world;
    OpenMenu(world);
    LoadingWindow* loading = Interface::Windows().Loading.Get();
    loading->Show();
    world.Frames(1);
    // The sequence's first target comes after one to two seconds: until then the fill stays 0.
    EXPECT_EQ(loading->ShownProgress(), 0);
    // Slightly over the two seconds the first target may take.
    ASSERT_TRUE(world.RunUntil([loading] { return loading->TargetProgress() > 0; }, 2.1));
    const float target = loading->TargetProgress();
    // Called directly with a chosen time step: 0.05 s at one bar per second moves the fill by
    // 0.05.
    loading->Smooth(0.05f);
    EXPECT_NEAR(loading->ShownProgress(), 0.05f, 1e-6);
    // Ten seconds would be ten bars, so the result shows that the fill stops exactly at the
    // target.
    loading->Smooth(10);
    EXPECT_FLOAT_EQ(loading->ShownProgress(), target);
}

} // namespace

namespace {
TEST(MenuWindow, SittingIdleAllocatesNothing) {
    // Without a working counter the difference would be 0 and the test would pass without
    // measuring anything.
    if (!arena::test::AllocationCountingWorks()) GTEST_SKIP() << "no allocation count in this build";
    GameWorld world;
    OpenMenu(world);
    // Lets the start-up work finish first, so that one-time allocations are not counted.
    world.Frames(30);
    long during = 0;
    {
        arena::test::CountAllocations counting;
        // The difference of two readings is used, so the counter need not start at zero. The
        // result is kept in a variable outside the block because the expectation comes after
        // counting has ended.
        const long before = arena::test::AllocationCount();
        world.Frames(120);
        during = arena::test::AllocationCount() - before;
    }
    EXPECT_EQ(during, 0) << "heap allocations in two idle seconds of the menu";
}
} // namespace
