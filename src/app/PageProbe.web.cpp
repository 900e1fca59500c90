// What the page (and its tests) may read of the running game, as JSON: the
// match summary the headless program prints, the view's direction, the
// pick-ups lying on the map, the saved values in memory and the copies of
// the saved state made to IndexedDB; for each pick-up, the way the local
// player would walk to it on the navigation mesh.
#include <emscripten.h>

#include <string>

#include <nlohmann/json.hpp>

#include "content/HeadlessMatch.h"
#include "match/GameWindow.h"
#include "match/Interface.h"
#include "match/Loot.h"
#include "match/LootManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavAreas.h"
#include "platform/nav/NavPath.h"
#include "platform/nav/NavWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/store/FileSync.h"
#include "player/Player.h"
#include "save/Saves.h"

namespace {
// The way from `from` to `to` on the walkable area: its length and the first
// corner more than a metre away, the one to head for. Empty where the mesh
// has no whole way there.
nlohmann::json WayTo(const arena::NavWorld& nav, const arena::Vec3& from, const arena::Vec3& to) {
    static const int walkable = arena::NavAreas::Mask(arena::NavAreas::FromName("Walkable"));
    static arena::NavPath path;
    arena::NavHit start, end;
    if (!nav.SamplePosition(from, 3, walkable, start) || !nav.SamplePosition(to, 5, walkable, end) ||
        !nav.CalculatePath(start.position, end.position, walkable, path) || path.CornerCount() == 0)
        return nullptr;
    const auto corners = path.Corners();
    if (glm::distance(corners.back(), end.position) > 1.0f) return nullptr; // only part of the way
    float length = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    arena::Vec3 next = corners.back();
    for (const arena::Vec3& c : corners)
        if (glm::length(arena::Vec3(c.x - from.x, 0, c.z - from.z)) > 1.0f) {
            next = c;
            break;
        }
    return {{"length", length}, {"next", {next.x, next.y, next.z}}};
}
} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* arena_probe() {
    static std::string text;
    nlohmann::json j = nlohmann::json::parse(HeadlessMatch::Summary());
    if (const arena::Camera* camera = arena::Camera::Main()) {
        const arena::Vec3 f = camera->GetTransform().Forward();
        const arena::Vec3 p = camera->GetTransform().Position();
        j["view"] = {{"forward", {f.x, f.y, f.z}}, {"position", {p.x, p.y, p.z}}};
    }
    nlohmann::json loot = nlohmann::json::array();
    arena::Engine* engine = arena::Engine::TryCurrent();
    const arena::NavWorld* nav = engine ? engine->GetSystem<arena::NavWorld>() : nullptr;
    const Player* player = Player::Instance();
    if (const LootManager* manager = LootManager::Instance())
        for (const arena::Ref<Loot>& l : manager->Loots())
            if (const Loot* item = l.Get()) {
                const arena::Vec3 p = item->GetTransform().Position();
                nlohmann::json entry = {{"type", std::string(ToString(item->GetType()))}, {"position", {p.x, p.y, p.z}}};
                if (nav && player) entry["way"] = WayTo(*nav, player->RootObject()->GetTransform().Position(), p);
                loot.push_back(std::move(entry));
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
