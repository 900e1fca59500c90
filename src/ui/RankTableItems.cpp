/*
 * Gives each reward type its own milestone item. The Set methods record the type, let the core
 * store the preset and only then fill their extra widgets from Info(), which would otherwise still
 * hold the previous preset. The DoReward methods log through the core and then grant: gold is
 * added to the saved wallet and the coin counter redrawn, while a map unlock is stored and passed
 * on to matching tiles in the menu.
 */
#include "ui/RankTableItems.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

#include "match/Interface.h"
#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "save/Saves.h"
#include "ui/MapItem.h"
#include "ui/MenuWindow.h"
#include "ui/MoneyHolder.h"

using RewardType = Configuration::RankRewardType;

void RankTableItem_None::Set(const Configuration::RankPreset& rankInfo) {
    SetType(RewardType::None);
    RankTableItemCore::Set(rankInfo);
}

void RankTableItem_Gold::Configure(const Widgets& w, arena::Text* rewardValueLabel) {
    RankTableItemCore::Configure(w);
    _rewardValueLabel = rewardValueLabel;
}

void RankTableItem_Gold::Set(const Configuration::RankPreset& rankInfo) {
    SetType(RewardType::Gold);
    RankTableItemCore::Set(rankInfo);
    // This text is also the amount DoReward parses, so wording such as "100 coins" would pay
    // nothing.
    if (arena::Text* label = _rewardValueLabel.Get()) label->SetText(Info().RewardDescription);
}

// The whole text has to be one number: " +250 " gives 250, while "12.5" stops at the point and
// gives no value, as does a number too large for int.
std::optional<int> RankTableItem_Gold::ParseCoins(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // std::from_chars does not accept a leading plus, so it is taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void RankTableItem_Gold::DoReward() {
    RankTableItemCore::DoReward();
    const std::optional<int> coins = ParseCoins(Info().RewardDescription);
    if (!coins)
        arena::Log::Warn("gold reward \"{}\" is not a whole number of coins: pays 0", arena::PrintableText(Info().RewardDescription));
    // The wallet stops at the largest count it can hold rather than wrapping.
    int& wallet = Orvik::Saves::Coins();
    // Added in 64 bits so the sum itself cannot overflow: 2147483000 + 1000 makes 2147484000,
    // which the clamp lowers to 2147483647.
    const long long sum = static_cast<long long>(wallet) + (coins ? *coins : 0);
    wallet = static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    if (MoneyHolder* money = MoneyHolder::Instance()) money->Redraw();
}

void RankTableItem_Map::Configure(const Widgets& w, arena::Text* mapTitleLabel, arena::Image* mapPreview) {
    RankTableItemCore::Configure(w);
    _mapTitleLabel = mapTitleLabel;
    _mapPreview = mapPreview;
}

void RankTableItem_Map::Set(const Configuration::RankPreset& rankInfo) {
    SetType(RewardType::Map);
    RankTableItemCore::Set(rankInfo);
    if (arena::Text* label = _mapTitleLabel.Get()) label->SetText(Info().RewardDescription);
    if (arena::Image* preview = _mapPreview.Get()) preview->SetPicture(Info().RewardIcon);
}

// Ids other than 0, 1 and 2 give None, on which DoReward stops after the log line.
Configuration::MapType RankTableItem_Map::RewardMap(int rewardId) {
    switch (rewardId) {
    case 0: return Configuration::MapType::DeDust2;
    case 1: return Configuration::MapType::Lloydminster;
    case 2: return Configuration::MapType::Backrooms;
    default: return Configuration::MapType::None;
    }
}

void RankTableItem_Map::DoReward() {
    RankTableItemCore::DoReward();
    const Configuration::MapType map = RewardMap(Info().RewardId);
    if (map == Configuration::MapType::None) return;
    // The unlock is stored whether or not the menu has a tile of the map.
    MapItem::StoreOpened(map, true);
    // Tiles already in the menu are opened as well, so the unlock reaches them without a rebuild.
    MenuWindow* menu = Interface::Windows().Menu.Get();
    if (!menu) return;
    std::vector<MapItem*> tiles;
    menu->Owner()->GetComponentsInChildren(tiles, true);
    for (MapItem* tile : tiles)
        if (tile->Map() == map) tile->SetOpened(true);
}

void RankTableItem_NewSkin::Configure(const Widgets& w, arena::Image* skinPreview) {
    RankTableItemCore::Configure(w);
    _skinPreview = skinPreview;
}

void RankTableItem_NewSkin::Set(const Configuration::RankPreset& rankInfo) {
    SetType(RewardType::Skin);
    RankTableItemCore::Set(rankInfo);
    // Shows the reward's own picture; the rank's icon has already been drawn by the core.
    if (arena::Image* preview = _skinPreview.Get()) preview->SetPicture(Info().RewardIcon);
}
