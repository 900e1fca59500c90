#pragma once
// The level-complete window of a level-by-level flow: showing it ends the
// play (status RoundEnd at once), gives a success buzz and plays the
// window's effects; the window itself appears a second later. Next moves the
// saved level and location on (the location wraps to 0 past the last
// template under "Levels") and hides it.
//
// Opened only by controls (the debug panel's buttons); nothing in a match
// opens it.
#include <vector>

#include "match/WindowCore.h"
#include "platform/base/Ref.h"
#include "platform/core/Sequence.h"

namespace arena {
class ParticleSystem;
}

class CompleteWindow : public WindowCore {
public:
    void Configure(std::vector<arena::ParticleSystem*> completeEffects);
    void Show() override;
    void Hide() override;
    void Next();
    // True from the start of the show until the window hides (through the
    // one-second wait too).
    bool Opened() const { return _opened; }
    // The delay before the window appears; runs on the Interface hub.
    arena::Sequence Coroutine_Show();

private:
    std::vector<arena::Ref<arena::ParticleSystem>> _completeEffects;
    bool _opened = false;
    int _showing = 0; // which show the running delay belongs to
};
