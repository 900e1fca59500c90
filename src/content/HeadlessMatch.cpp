#include "content/HeadlessMatch.h"

#include <nlohmann/json.hpp>

#include "ai/Human.h"
#include "ai/Nextbot.h"
#include "config/ConfigurationNames.h"
#include "match/GameWindow.h"
#include "match/Interface.h"
#include "match/KillLog.h"
#include "match/MatchQuality.h"
#include "match/Level.h"
#include "match/LootManager.h"
#include "match/Map.h"
#include "match/ScoreboardOrder.h"
#include "platform/core/GameObject.h"
#include "player/Player.h"
#include "player/PlayerJoystick.h"
#include "ui/LeaderboardWindow.h"
#include "save/Saves.h"
#include "platform/ui/Toggle.h"
#include "ui/MapItem.h"
#include "ui/PlayerItem.h"
#include "ui/MenuWindow.h"
#include "platform/ui/Text.h"
#include "ui/MoneyHolder.h"

namespace HeadlessMatch {

namespace {
// Switches on the toggle of the menu's tile that `matches`, as a tap would
// (a locked map's tile too: the shortcut may play any map).
template <typename Item, typename Match> void Choose(const MenuWindow& menu, Match matches) {
    std::vector<Item*> tiles;
    menu.Owner()->GetComponentsInChildren(tiles, true);
    for (Item* tile : tiles)
        if (matches(*tile))
            if (arena::Toggle* toggle = tile->template GetComponent<arena::Toggle>()) toggle->SetIsOn(true);
}
} // namespace

bool Start(Configuration::MapType map, Configuration::PlayerType side) {
    MenuWindow* menu = Interface::Windows().Menu.Get();
    Map* holder = Map::Instance();
    if (!menu || !holder) return false;
    // The menu opens once first, so that its tiles' first redraw (which
    // picks Labyrinth and Human) comes before this choice, not after it.
    if (!menu->Opened()) menu->Show();
    Choose<MapItem>(*menu, [map](const MapItem& t) { return t.Map() == map; });
    Choose<PlayerItem>(*menu, [side](const PlayerItem& t) { return t.Player() == side; });
    menu->SelectedMap = map;
    menu->SelectedPlayer = side;
    holder->LoadMap(map);
    menu->Hide();
    return true;
}

void BeginRound() {
    if (MenuWindow* menu = Interface::Windows().Menu.Get()) menu->Hide();
    if (Map* holder = Map::Instance()) holder->ShowLobby(false);
    // The summary reports idle and trapped combatants.
    if (Level* level = Map::Instance() ? Map::Instance()->CurrentLevel.Get() : nullptr)
        if (!level->GetComponent<MatchQuality>()) level->Owner()->AddComponent<MatchQuality>();
    Interface::SetGameStatus(StatusOfGame::Game);
    if (PlayerJoystick* joystick = PlayerJoystick::Instance()) joystick->Interactive = true;
    if (LeaderboardWindow* leaderboard = Interface::Windows().Leaderboard.Get()) {
        leaderboard->Show();
        leaderboard->LoadPlayers(true);
    }
    if (GameWindow* game = Interface::Windows().Game.Get()) {
        game->ShowPlayerHUD(true);
        game->StartGame();
    }
}

namespace {
nlohmann::json Position(const arena::GameObject* go) {
    const arena::Vec3 p = go->GetTransform().Position();
    // Rounds to centimetres: 1.23456 becomes 123.456, then 123, then 1.23. Working in double keeps
    // the printed number short, where a widened float would show extra digits.
    auto r = [](float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; };
    return {r(p.x), r(p.y), r(p.z)};
}

// A combatant without player info is still listed, with an empty name and score 0. Its root object
// must exist, because Position dereferences it unchecked.
nlohmann::json Combatant(const IPlayer& player) {
    nlohmann::json j;
    const auto& info = player.PlayerInfo();
    j["name"] = info ? info->Name : "";
    j["side"] = std::string(ToString(player.PlayerType()));
    j["score"] = info ? info->Score : 0;
    j["position"] = Position(player.RootObject());
    j["dead"] = player.IsDead();
    return j;
}

const char* StatusName(StatusOfGame s) {
    switch (s) {
    case StatusOfGame::Menu: return "Menu";
    case StatusOfGame::Game: return "Game";
    case StatusOfGame::RoundEnd: return "RoundEnd";
    }
    // Reached only by a value outside the three named states.
    return "";
}
} // namespace

std::string Summary() {
    nlohmann::json j;
    const MenuWindow* menu = Interface::Windows().Menu.Get();
    j["map"] = menu ? std::string(ToString(menu->SelectedMap)) : "";
    j["side"] = menu ? std::string(ToString(menu->SelectedPlayer)) : "";
    // Back in the menu after a round the match status still reads as the
    // round left it until the next map; the summary says where the player is.
    j["status"] = menu && menu->Opened() ? "Menu" : StatusName(Interface::GameStatus());
    const Level* level = Map::Instance() ? Map::Instance()->CurrentLevel.Get() : nullptr;
    j["round"] = level ? level->CurrentRound : 0;
    const Player* local = Player::Instance();
    auto list = [local](const std::vector<IPlayer*>& players) {
        nlohmann::json a = nlohmann::json::array();
        for (const IPlayer* p : players) {
            nlohmann::json c = Combatant(*p);
            if (p == static_cast<const IPlayer*>(local)) c["local"] = true;
            a.push_back(c);
        }
        return a;
    };
    if (level) {
        const ScoreboardTable table = ReadScoreboard(*level);
        j["humans"] = list(table.humans);
        j["nextbots"] = list(table.nextbots);
        j["humansScore"] = table.humansScore;
        j["nextbotsScore"] = table.nextbotsScore;
        // A round still running has no winner yet, only a side ahead so far
        // (none on a tie); an ended round's winner follows the game's rule.
        const bool finished = Interface::GameStatus() == StatusOfGame::RoundEnd;
        j["finished"] = finished;
        if (finished) j["winner"] = table.HumansWins() ? "Human" : "Nextbot";
        else if (table.humansScore != table.nextbotsScore) j["leader"] = table.HumansWins() ? "Human" : "Nextbot";
        else j["leader"] = nullptr;
    } else {
        j["finished"] = false;
    }
    if (menu && menu->Opened()) {
        // What the menu shows: the name, the wallet, the kills per side and the open maps.
        nlohmann::json opened = nlohmann::json::array();
        for (auto map : {Configuration::MapType::Labyrinth, Configuration::MapType::BigCity, Configuration::MapType::DeDust2,
                         Configuration::MapType::Lloydminster, Configuration::MapType::Backrooms})
            if (MapItem::IsOpened(map)) opened.push_back(std::string(ToString(map)));
        j["menu"] = {{"name", Orvik::Saves::PlayerName()},
                     {"coins", Orvik::Saves::Coins()},
                     {"coinsShown", MoneyHolder::Instance() ? MoneyHolder::Instance()->Shown() : std::string()},
                     {"humanKills", Orvik::Saves::PlayerHumanKills()},
                     {"nextbotKills", Orvik::Saves::PlayerNextbotKills()},
                     {"openedMaps", opened},
                     {"rank", menu->ScoreText()}};
    }
    // Every kill of the match by what did it, uncredited ones included.
    nlohmann::json kills = nlohmann::json::object();
    const auto byCause = KillLog::CountByCause();
    for (int c = 0; c < kKillCauseCount; ++c) kills[std::string(ToString(static_cast<KillCause>(c)))] = byCause[static_cast<std::size_t>(c)];
    j["killsByCause"] = kills;
    j["kills"] = KillLog::Events().size();
    if (const MatchQuality* quality = level ? level->GetComponent<MatchQuality>() : nullptr) {
        nlohmann::json windows = nlohmann::json::array();
        for (const MatchQuality::Window& w : quality->Windows())
            windows.push_back({{"start", w.start}, {"counted", w.counted}, {"idle", w.idle}});
        j["idleWindows"] = windows;
        j["trapped"] = {{"humans", quality->TrappedHumans()},
                        {"nextbots", quality->TrappedNextbots()},
                        {"longestSeconds", quality->LongestTrap()}};
    }
    const LootManager* loot = LootManager::Instance();
    j["pickups"] = loot ? loot->Loots().size() : 0;
    if (local) {
        // What the local player did this match: kills, deaths, shots fired, pick-ups taken.
        const PlayerStats& s = local->Stats();
        j["player"] = {{"side", std::string(ToString(local->PlayerType()))},
                       {"kills", s.kills},
                       {"deaths", s.deaths},
                       {"shotsFired", s.shotsFired},
                       {"pickUps", s.pickUps}};
    }
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace HeadlessMatch
