// The rank operations of the menu: the milestone items of the selected
// side's ladder, the rewards due, and the rank header of the player panel.
#include <algorithm>
#include <string>

#include "config/ConfigurationNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "save/Saves.h"
#include "ui/MenuWindow.h"
#include "ui/RankTableItemCore.h"
#include "ui/ScrollTools.h"

namespace {

// Also true for empty text. The range from tab to carriage return covers the line feed, vertical
// tab and form feed between them.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

const std::vector<Configuration::RankPreset>& Ranks(Configuration::PlayerType side) {
    return Configuration::Data().GetRanksInfo(side);
}

} // namespace

// Like the two accessors below, returns a reference to the saved value of the selected side, so
// assigning to the result changes the save data itself. Any side but Human uses the nextbot
// values.
int& MenuWindow::Kills() const {
    return SelectedPlayer == Configuration::PlayerType::Human ? Orvik::Saves::PlayerHumanKills() : Orvik::Saves::PlayerNextbotKills();
}
int& MenuWindow::LastReward() const {
    return SelectedPlayer == Configuration::PlayerType::Human ? Orvik::Saves::PlayerHumanLastReward()
                                                              : Orvik::Saves::PlayerNextbotLastReward();
}
int& MenuWindow::LastRank() const {
    return SelectedPlayer == Configuration::PlayerType::Human ? Orvik::Saves::PlayerHumanRank() : Orvik::Saves::PlayerNextbotRank();
}

// Index of the last rank whose target is reached. The targets must ascend, as the loop stops at
// the first one not reached: with targets 0, 10 and 30, 12 kills give 1. The result is also 0
// below the first target or with no ranks.
int MenuWindow::GetProgressId() const {
    const int kills = Kills();
    const auto& ranks = Ranks(SelectedPlayer);
    int result = 0;
    for (std::size_t j = 0; j < ranks.size(); ++j) {
        if (kills < ranks[j].TargetScore) break;
        result = static_cast<int>(j);
    }
    return result;
}

void MenuWindow::DrawRankItems() {
    arena::RectTransform* root = _rankTableItemsRoot.Get();
    if (root && root->GetTransform().ChildCount() > 0)
        for (const auto& item : _rankTableItems)
            if (RankTableItemCore* i = item.Get()) {
                i->Owner()->SetActive(false); // out of the layout now; gone at the end of the frame
                GetScene().Destroy(i->Owner());
            }
    _rankTableItems.clear();
    if (!root) return;
    for (const Configuration::RankPreset& rank : Ranks(SelectedPlayer)) {
        arena::Prefab* prefab = arena::Resources::LoadTemplate(RankTableItemCore::kTemplate + std::string(ToString(rank.RewardType)));
        // The callers use a rank's index to find its row, so rows and ranks match only while no
        // rank is passed over here.
        if (!prefab) continue;
        arena::GameObject* go = prefab->Instantiate(&root->GetTransform());
        RankTableItemCore* item = go->GetComponent<RankTableItemCore>();
        if (!item) continue;
        item->Set(rank);
        _rankTableItems.emplace_back(item);
        // Each new row goes on top, so the highest rank is shown first while _rankTableItems stays
        // in ascending order.
        go->GetTransform().SetAsFirstSibling();
    }
    // The last rank has no next target to progress towards.
    if (!_rankTableItems.empty())
        if (RankTableItemCore* last = _rankTableItems.back().Get()) last->HideProgressBar();
}

// Pays out the ranks reached since the last call. The rows are rebuilt first because the rewards
// are given through them.
bool MenuWindow::CheckRankReward() {
    DrawRankItems();
    const int end = GetProgressId();
    int& last = LastReward();
    bool granted = false;
    // With a last rewarded index of 1 and progress at 3, rows 2 and 3 pay out. The lower bound of
    // 0 keeps a negative saved value from becoming an index.
    for (int index = std::max(last + 1, 0); index <= end && index < static_cast<int>(_rankTableItems.size()); ++index)
        if (RankTableItemCore* item = _rankTableItems[static_cast<std::size_t>(index)].Get()) {
            item->DoReward();
            granted = true;
        }
    // last refers to the saved value, so this stores the progress and the next call does not pay
    // the same ranks again.
    last = end;
    return granted;
}

arena::Sequence MenuWindow::Coroutine_LoadRankTableItems(std::function<void()> callback) {
    DrawRankItems();
    const auto& ranks = Ranks(SelectedPlayer);
    int fillProgressUntil = GetProgressId();
    const int playerScore = Kills();
    for (std::size_t i = 0; i < ranks.size() && playerScore >= ranks[i].TargetScore; ++i) fillProgressUntil = static_cast<int>(i);
    float progress = 0, needValue = 0, myScore = 0;
    const int count = static_cast<int>(ranks.size());
    // With targets 0, 10 and 30 and 12 kills, the current rank is 1, needValue is 20, myScore is 2
    // and the bar stands at 0.1. On the last rank all three stay 0, and the header reads 0/0.
    if (fillProgressUntil < count - 1) {
        const auto at = static_cast<std::size_t>(fillProgressUntil);
        needValue = static_cast<float>(ranks[at + 1].TargetScore - ranks[at].TargetScore);
        myScore = static_cast<float>(playerScore - ranks[at].TargetScore);
        progress = myScore / needValue;
    }
    const int shown = static_cast<int>(_rankTableItems.size());
    if (fillProgressUntil < shown)
        if (RankTableItemCore* item = _rankTableItems[static_cast<std::size_t>(fillProgressUntil)].Get()) item->SetProgress(progress);
    // Ranks below the current one are complete, so their bars are full.
    for (int i = 0; i < fillProgressUntil && i < shown; ++i)
        if (RankTableItemCore* item = _rankTableItems[static_cast<std::size_t>(i)].Get()) item->SetProgress(1);
    co_await arena::NextFrame();

    // The size and the row are looked up afresh, since the table may have been redrawn during the
    // wait.
    if (fillProgressUntil < static_cast<int>(_rankTableItems.size()))
        if (RankTableItemCore* item = _rankTableItems[static_cast<std::size_t>(fillProgressUntil)].Get())
            if (arena::ScrollRect* scroll = _rankTableScroll.Get())
                if (arena::RectTransform* target = arena::RectTransform::Of(item->Owner())) {
                    // The rows of the previous table went at the end of the last frame: lay out what is left.
                    if (arena::RectTransform* root = _rankTableItemsRoot.Get()) Velkaro::Tools::UI::UITools::ForceRebuild(*root);
                    Velkaro::Tools::UI::UITools::ScrollToItem(*scroll, *target);
                }
    const int savedRank = LastRank();
    int lastRankId = 0;
    // Milestones without a name do not change the player's rank: if rank 2 is reached but only
    // ranks 0 and 1 are named, the header keeps the icon of rank 1.
    for (int i = 0; i <= fillProgressUntil && i < count; ++i)
        if (!Blank(ranks[static_cast<std::size_t>(i)].RankName)) lastRankId = i;
    const std::string icon = count > 0 ? ranks[static_cast<std::size_t>(lastRankId)].RankIcon : std::string();
    // savedRank was read before the line below overwrites it, so the new-rank effects show only on
    // the first draw after a named rank is gained.
    DrawRank(static_cast<int>(myScore), static_cast<int>(needValue), icon, savedRank < lastRankId);
    LastRank() = lastRankId;
    if (callback) callback();
}

void MenuWindow::DrawRank(int playerScore, int targetScore, const std::string& rankIcon, bool isNew) {
    for (const auto& effect : _newRankEffects)
        if (arena::GameObject* go = effect.Get()) go->SetActive(isNew);
    if (arena::Image* holder = _rankIconHolder.Get()) {
        holder->SetPicture(rankIcon);
        holder->SetEnabled(!rankIcon.empty()); // no icon: nothing drawn rather than a blank square
    }
    // Below the first threshold the kills since the milestone are negative: the header shows 0.
    if (arena::Text* label = _scoreLabel.Get())
        label->SetText(std::to_string(std::max(playerScore, 0)) + "/" + std::to_string(std::max(targetScore, 0)));
}
