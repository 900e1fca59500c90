#pragma once
// The four milestone items, one per reward type.
#include <optional>
#include <string_view>

#include "ui/RankTableItemCore.h"

class RankTableItem_None : public RankTableItemCore {
public:
    void Set(const Configuration::RankPreset& rankInfo) override;
};

// Pays the coins written in the milestone's description.
class RankTableItem_Gold : public RankTableItemCore {
public:
    void Configure(const Widgets& w, arena::Text* rewardValueLabel);
    void Set(const Configuration::RankPreset& rankInfo) override;
    void DoReward() override;
    // The coins of a description: a signed decimal integer between blanks;
    // nothing when it is not one.
    static std::optional<int> ParseCoins(std::string_view description);

private:
    arena::Ref<arena::Text> _rewardValueLabel;
};

// Unlocks the map of its RewardId: 0 DeDust2, 1 Lloydminster, 2 Backrooms.
class RankTableItem_Map : public RankTableItemCore {
public:
    void Configure(const Widgets& w, arena::Text* mapTitleLabel, arena::Image* mapPreview);
    void Set(const Configuration::RankPreset& rankInfo) override;
    void DoReward() override;
    static Configuration::MapType RewardMap(int rewardId);

private:
    arena::Ref<arena::Text> _mapTitleLabel;
    arena::Ref<arena::Image> _mapPreview;
};

class RankTableItem_NewSkin : public RankTableItemCore {
public:
    void Configure(const Widgets& w, arena::Image* skinPreview);
    void Set(const Configuration::RankPreset& rankInfo) override;

private:
    arena::Ref<arena::Image> _skinPreview;
};
