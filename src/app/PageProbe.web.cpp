// What the page (and its tests) may read of the running game, as JSON: the
// match summary the headless program prints, the view's direction, the
// pick-ups lying on the map, the saved values in memory and the copies of
// the saved state made to IndexedDB.
#include <emscripten.h>

#include <string>

#include <nlohmann/json.hpp>

#include "content/HeadlessMatch.h"
#include "match/GameWindow.h"
#include "match/Interface.h"
#include "match/Loot.h"
#include "match/LootManager.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/store/FileSync.h"
#include "save/Saves.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* arena_probe() {
    static std::string text;
    nlohmann::json j = nlohmann::json::parse(HeadlessMatch::Summary());
    if (const arena::Camera* camera = arena::Camera::Main()) {
        const arena::Vec3 f = camera->GetTransform().Forward();
        const arena::Vec3 p = camera->GetTransform().Position();
        j["view"] = {{"forward", {f.x, f.y, f.z}}, {"position", {p.x, p.y, p.z}}};
    }
    nlohmann::json loot = nlohmann::json::array();
    if (const LootManager* manager = LootManager::Instance())
        for (const arena::Ref<Loot>& l : manager->Loots())
            if (const Loot* item = l.Get()) {
                const arena::Vec3 p = item->GetTransform().Position();
                loot.push_back({{"type", std::string(ToString(item->GetType()))}, {"position", {p.x, p.y, p.z}}});
            }
    j["loot"] = loot;
    // The attack button where it stands now (it follows the look finger), in
    // the canvas's units, with the canvas's size to scale them to the page.
    if (const GameWindow* game = Interface::Windows().Game.Get())
        if (const arena::RectTransform* attack = game->AttackButton()) {
            arena::Canvas::ForceUpdateCanvases();
            const arena::Vec2 c = attack->ScreenRect().Center();
            const arena::Vec2 screen = arena::Canvas::ScreenSize();
            j["hud"] = {{"attack", {c.x, c.y}}, {"screen", {screen.x, screen.y}}};
        }
    j["saves"] = {{"name", Orvik::Saves::PlayerName()}, {"coins", Orvik::Saves::Coins()}, {"sounds", Orvik::Saves::Sounds()}};
    j["savedCopies"] = {{"started", arena::FileSyncsStarted()}, {"finished", arena::FileSyncsFinished()}};
    text = j.dump();
    return text.c_str();
}
