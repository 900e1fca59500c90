#pragma once
// One milestone of a rank ladder in the menu's rank table: the reached mark,
// the bar towards the next milestone, the rank's title and icon and the kill
// threshold. Each reward type has its own item class and template
// ("Prefabs/Interface/RankMilestone_{type}").
#include <string>

#include "config/Configuration.h"
#include "platform/base/Ref.h"
#include "platform/core/Component.h"

namespace arena {
class Image;
class Text;
class Toggle;
} // namespace arena

class RankTableItemCore : public arena::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/Interface/RankMilestone_";

    struct Widgets {
        arena::Toggle* rewardedToggle = nullptr;
        arena::Image* progressBarValue = nullptr; // its parent object is the whole bar
        arena::Text* rankTitleLabel = nullptr;
        arena::Image* rankIcon = nullptr;
        arena::Text* scoreValueLabel = nullptr;
    };
    void Configure(const Widgets& w);

    Configuration::RankRewardType Type() const { return _type; }
    const Configuration::RankPreset& Info() const { return _info; }

    virtual void Set(const Configuration::RankPreset& rankInfo);
    virtual void HideProgressBar();
    virtual void SetProgress(float progress);
    // Writes the reward line to the log; the gold and map items also grant.
    virtual void DoReward();

    // What the widgets show (tests, the summary).
    bool Rewarded() const;
    float Progress() const;
    bool ProgressBarShown() const;

protected:
    void SetType(Configuration::RankRewardType type) { _type = type; }

private:
    arena::Ref<arena::Toggle> _rewardedToggle;
    arena::Ref<arena::Image> _progressBarValue;
    arena::Ref<arena::Text> _rankTitleLabel;
    arena::Ref<arena::Image> _rankIcon;
    arena::Ref<arena::Text> _scoreValueLabel;
    Configuration::RankRewardType _type = Configuration::RankRewardType::None;
    Configuration::RankPreset _info;
};
