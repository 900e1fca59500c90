/*
 * Fills the leaderboard by a coroutine and keeps it sorted as scores change. LoadPlayers clears
 * the rows, waits a frame and adds one row per candidate; UpdateScore redraws a single row and
 * then reorders them all. The order of _items and the sibling order on screen are kept the same.
 */
#include "ui/LeaderboardWindow.h"

#include <algorithm>

#include "match/LeaderboardItem.h"
#include "match/Map.h"
#include "platform/base/Random.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/RectTransform.h"
#include "player/Player.h"
#include "ui/ScrollTools.h"

void LeaderboardWindow::LoadPlayers(bool force) {
    PlayersLoaded = false;
    StartSequence(Coroutine_LoadPlayers(force));
}

arena::Sequence LeaderboardWindow::Coroutine_LoadPlayers(bool force) {
    arena::RectTransform* root = _itemsRoot.Get();
    if (root && root->Owner()->GetTransform().ChildCount() > 0)
        for (auto& [player, row] : _items)
            if (LeaderboardItem* item = row.Get()) GetScene().Destroy(item->Owner());
    _items.clear();
    // Gives the destroyed rows time to leave the root before new ones are laid out beside them.
    co_await arena::NextFrame();

    std::vector<IPlayer*> players;
    if (Map* map = Map::Instance()) map->Owner()->GetComponentsInChildren(players, true);
    Player* local = Player::Instance();
    // The local player goes first, so the row limit cannot cut it off. Without a local player
    // there is no side to compare, and the list stays empty.
    std::vector<IPlayer*> candidates;
    if (local) candidates.push_back(local);
    for (IPlayer* p : players)
        if (p != local && local && p->PlayerType() == local->PlayerType()) candidates.push_back(p);
    for (IPlayer* candidate : candidates) {
        if (static_cast<int>(_items.size()) >= kMaxItems) break;
        CreateItem(candidate);
        if (arena::RectTransform* r = _itemsRoot.Get()) Velkaro::Tools::UI::UITools::ForceRebuild(*r);
        if (!force) co_await arena::WaitSeconds(arena::Random().Range(0.4f, 0.6f));
    }
    PlayersLoaded = true;
}

void LeaderboardWindow::CreateItem(IPlayer* player) {
    arena::Prefab* prefab = arena::Resources::LoadTemplate(LeaderboardItem::kTemplate);
    arena::RectTransform* root = _itemsRoot.Get();
    if (!prefab || !root) return;
    LeaderboardItem* row = prefab->Instantiate(&root->Owner()->GetTransform())->GetComponent<LeaderboardItem>();
    const auto& info = player->PlayerInfo();
    row->Set(info ? info->Name : std::string(), info ? info->Color : arena::Color{1, 1, 1, 1});
    row->RedrawScore(info ? info->Score : 0);
    _items.emplace_back(player, row);
}

void LeaderboardWindow::UpdateScore(IPlayer* player) {
    if (!player) return;
    ++_scoreUpdates;
    const auto it = std::find_if(_items.begin(), _items.end(), [player](const auto& e) { return e.first == player; });
    if (it == _items.end()) return;
    if (LeaderboardItem* row = it->second.Get()) row->RedrawScore(player->PlayerInfo() ? player->PlayerInfo()->Score : 0);
    RedrawOrder();
}

// Rows that no longer exist count as 0. Reversing also turns ties round: A 5, B 3, C 5 sorts to B,
// A, C and ends as C, A, B.
void LeaderboardWindow::RedrawOrder() {
    auto shown = [](const auto& e) { return e.second ? e.second->ViewScore() : 0; };
    // Ascending and stable (an insertion sort of at most ten rows), then reversed.
    for (std::size_t i = 1; i < _items.size(); ++i)
        for (std::size_t j = i; j > 0 && shown(_items[j]) < shown(_items[j - 1]); --j) std::swap(_items[j], _items[j - 1]);
    std::reverse(_items.begin(), _items.end());
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (LeaderboardItem* row = _items[i].second.Get()) row->Owner()->GetTransform().SetSiblingIndex(static_cast<int>(i));
}
