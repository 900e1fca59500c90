/*
 * Builds the two score lists from the combatants under the current level each time the window is
 * shown. LoadItems makes one row per player, sums the kills by side, has the rows sorted, and then
 * sets the totals, the winner flag and the verdict text. The flag keeps its value until the next
 * Show, and the respawn window reads it to decide the reward. Hide destroys the row objects, so
 * Show and Hide are meant to alternate.
 */
#include "match/ScoreboardWindow.h"

#include <string>

#include "match/Interface.h"
#include "match/LeaderboardItem.h"
#include "match/Level.h"
#include "match/Map.h"
#include "match/ScoreboardOrder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "tools/GameObjectsTools.h"
#include "ui/ScrollTools.h"

namespace {

using Velkaro::Tools::UI::UITools;

void ScrollToTop(arena::RectTransform* root) {
    if (!root) return;
    if (arena::ScrollRect* scroll = root->Owner()->GetComponentInParent<arena::ScrollRect>()) UITools::ScrollToTop(*scroll);
}

// The scoreboard's order (ScoreboardOrder.h), then each row's sibling index.
void Order(ScoreboardWindow::Rows& rows) {
    // OrderByScore sorts bare player pointers, so the rows are matched back to their players
    // afterwards. For A 5, B 9, C 5 in found order the result is B, C, A, because equal scores
    // come out in reverse.
    std::vector<IPlayer*> players;
    for (const auto& [player, row] : rows) players.push_back(player.Get());
    OrderByScore(players);
    ScoreboardWindow::Rows ordered;
    for (IPlayer* p : players)
        for (const auto& entry : rows)
            if (entry.first == p) {
                ordered.push_back(entry);
                break;
            }
    rows = std::move(ordered);
    // Reordering the vector does not move anything on screen; the sibling index carries the new
    // order over to the row objects.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (LeaderboardItem* row = rows[i].second.Get()) row->Owner()->GetTransform().SetSiblingIndex(static_cast<int>(i));
}

void SetLabel(const arena::Ref<arena::Text>& label, const std::string& text) {
    if (arena::Text* t = label.Get()) t->SetText(text);
}

} // namespace

void ScoreboardWindow::Configure(const Widgets& w) {
    _humansScoreLabel = w.humansScoreLabel;
    _nextbotsScoreLabel = w.nextbotsScoreLabel;
    _humansItemsRoot = w.humansItemsRoot;
    _nextbotsItemsRoot = w.nextbotsItemsRoot;
    _verdictLabel = w.verdictLabel;
}

void ScoreboardWindow::Show() {
    // The old entries go first, since their row objects were destroyed by Hide and LoadItems only
    // appends.
    _humansItems.clear();
    _nextbotsItems.clear();
    ScrollToTop(_humansItemsRoot.Get());
    ScrollToTop(_nextbotsItemsRoot.Get());
    WindowCore::Show();
    LoadItems();
}

void ScoreboardWindow::Hide() {
    WindowCore::Hide();
    using Velkaro::Tools::GameObjects::GameObjectsTools;
    // Whatever is left under a root would appear again beside the new rows at the next showing.
    // The row vectors are not touched here; Show clears them.
    if (arena::RectTransform* root = _humansItemsRoot.Get()) GameObjectsTools::DestroyChilds(root->Owner()->GetTransform());
    if (arena::RectTransform* root = _nextbotsItemsRoot.Get()) GameObjectsTools::DestroyChilds(root->Owner()->GetTransform());
}

void ScoreboardWindow::LoadItems() {
    const Map* map = Map::Instance();
    const Level* level = map ? map->CurrentLevel.Get() : nullptr;
    arena::Prefab* prefab = arena::Resources::LoadTemplate(LeaderboardItem::kTemplate);
    arena::RectTransform* humansRoot = _humansItemsRoot.Get();
    arena::RectTransform* nextbotsRoot = _nextbotsItemsRoot.Get();
    std::vector<IPlayer*> players;
    // With no map or level the list stays empty, and the labels and the verdict are still written,
    // from 0 to 0.
    if (level) level->Owner()->GetComponentsInChildren(players, true);
    const IPlayer* local = Player::Instance();
    int humansScore = 0, nextbotsScore = 0;
    for (IPlayer* player : players) {
        const bool human = player->PlayerType() == Configuration::PlayerType::Human;
        arena::RectTransform* root = human ? humansRoot : nextbotsRoot;
        if (!prefab || !root) break;
        LeaderboardItem* row = prefab->Instantiate(&root->Owner()->GetTransform())->GetComponent<LeaderboardItem>();
        // A player may have no info yet; it then gets a row with an empty name, in white, with
        // score 0, and adds nothing to its side's sum.
        const auto& info = player->PlayerInfo();
        row->Set(info ? info->Name : std::string(), info ? info->Color : arena::Color{1, 1, 1, 1});
        row->RedrawScore(info ? info->Score : 0);
        if (player == local) row->ShowPlayerOutline();
        if (human) {
            _humansItems.emplace_back(player, row);
            humansScore += info ? info->Score : 0;
        } else if (player->PlayerType() == Configuration::PlayerType::Nextbot) {
            // A player of neither side skips this branch: its row still appears under the
            // nextbots' root, but it is not kept for sorting and not summed.
            _nextbotsItems.emplace_back(player, row);
            nextbotsScore += info ? info->Score : 0;
        }
    }
    RedrawOrder();
    SetLabel(_humansScoreLabel, std::to_string(humansScore));
    SetLabel(_nextbotsScoreLabel, std::to_string(nextbotsScore));
    // Strictly greater, in step with Verdict: 7 to 7 leaves the flag false and reads "Nextbots
    // win" once the round is over.
    _humansWins = humansScore > nextbotsScore;
    SetLabel(_verdictLabel, Verdict(humansScore, nextbotsScore, Interface::GameStatus() == StatusOfGame::RoundEnd));
    // Done last, when all rows are in place and in their final order, so the layout is computed
    // for the finished lists.
    if (humansRoot) UITools::ForceRebuild(*humansRoot);
    if (nextbotsRoot) UITools::ForceRebuild(*nextbotsRoot);
}

std::string ScoreboardWindow::Verdict(int humansScore, int nextbotsScore, bool roundOver) {
    // Must stay ahead of the tie check: 7 to 7 is a nextbots' win after the round but "Scores
    // level" while it runs.
    if (roundOver) return humansScore > nextbotsScore ? "Humans win" : "Nextbots win";
    // Seen from the death view while the round goes on: nobody has won yet.
    if (humansScore == nextbotsScore) return "Scores level";
    return humansScore > nextbotsScore ? "Humans lead" : "Nextbots lead";
}

const std::string& ScoreboardWindow::VerdictText() const {
    // Static, because the method returns a reference that has to outlive the call when there is no
    // label.
    static const std::string none;
    const arena::Text* label = _verdictLabel.Get();
    return label ? label->GetText() : none;
}

// Each side is ranked on its own, so sibling indices start at 0 under both roots.
void ScoreboardWindow::RedrawOrder() {
    Order(_humansItems);
    Order(_nextbotsItems);
}
