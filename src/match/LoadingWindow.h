#pragma once
// Shown while the chosen map loads: the map's picture and title and a bar
// that advances in random steps while the live leaderboard fills; then it
// hands over to the match (lobby hidden, status Game, controls and HUD on,
// the start countdown).
#include "match/WindowCore.h"
#include "platform/base/Ref.h"

namespace arena {
class Image;
class Text;
} // namespace arena

class LoadingWindow : public WindowCore {
public:
    LoadingWindow();
    void Configure(arena::Image* progressValue, arena::Image* background, arena::Text* titleLabel);

    void Show() override;

    // The bar's shown fill and the progress it moves towards.
    float ShownProgress() const;
    float TargetProgress() const { return _targetProgress; }

    // Moves the shown fill towards the target by at most `seconds` (one bar per second).
    void Smooth(float seconds);

    void OnFrame() override;

private:
    arena::Sequence Coroutine_Loading();

    arena::Ref<arena::Image> _progressValue;
    arena::Ref<arena::Image> _background;
    arena::Ref<arena::Text> _titleLabel;
    float _targetProgress = 0;
};
