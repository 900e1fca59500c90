/*
 * Draws one rank milestone and keeps a copy of its preset. Set has to come first: it stores the
 * preset that DoReward logs and clears the reached mark and the bar, which a later SetProgress
 * turns on and fills. Widgets that were not supplied are skipped, and the getters then report
 * unreached, zero or hidden.
 */
#include "ui/RankTableItemCore.h"

#include <string>

#include "config/ConfigurationNames.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

void RankTableItemCore::Configure(const Widgets& w) {
    _rewardedToggle = w.rewardedToggle;
    _progressBarValue = w.progressBarValue;
    _rankTitleLabel = w.rankTitleLabel;
    _rankIcon = w.rankIcon;
    _scoreValueLabel = w.scoreValueLabel;
}

void RankTableItemCore::Set(const Configuration::RankPreset& rankInfo) {
    _info = rankInfo;
    if (arena::Toggle* toggle = _rewardedToggle.Get()) toggle->SetIsOn(false);
    if (arena::Image* bar = _progressBarValue.Get()) bar->SetFillAmount(0);
    if (arena::Text* title = _rankTitleLabel.Get()) title->SetText(_info.RankName);
    // An empty icon name disables the image, so no earlier picture stays on show.
    if (arena::Image* icon = _rankIcon.Get()) {
        icon->SetEnabled(!_info.RankIcon.empty());
        if (!_info.RankIcon.empty()) icon->SetPicture(_info.RankIcon);
    }
    if (arena::Text* score = _scoreValueLabel.Get()) score->SetText(std::to_string(_info.TargetScore));
}

void RankTableItemCore::HideProgressBar() {
    // Deactivating the parent removes the whole bar, not just its fill. Set does not turn it on
    // again.
    if (arena::Image* bar = _progressBarValue.Get())
        if (arena::Transform* parent = bar->GetTransform().Parent()) parent->Owner()->SetActive(false);
}

// Even a progress of 0 marks the milestone as reached. The value is passed on without clamping.
void RankTableItemCore::SetProgress(float progress) {
    if (arena::Toggle* toggle = _rewardedToggle.Get()) toggle->SetIsOn(true);
    if (arena::Image* bar = _progressBarValue.Get()) bar->SetFillAmount(progress);
}

void RankTableItemCore::DoReward() {
    arena::Log::Info("Reward: {} | {}", ToString(_info.RewardType), _info.RewardTitle);
}

bool RankTableItemCore::Rewarded() const { return _rewardedToggle && _rewardedToggle->IsOn(); }
float RankTableItemCore::Progress() const { return _progressBarValue ? _progressBarValue->FillAmount() : 0; }
bool RankTableItemCore::ProgressBarShown() const {
    const arena::Image* bar = _progressBarValue.Get();
    const arena::Transform* parent = bar ? bar->GetTransform().Parent() : nullptr;
    return parent && parent->Owner()->ActiveSelf();
}
