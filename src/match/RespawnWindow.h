#pragma once
// The death view and the end-of-round view.
#include "match/WindowCore.h"

class RespawnWindow : public WindowCore {
public:
    // Opens the window; `endOfRound` selects the end-of-round view.
    void Show(bool endOfRound) {
        _endOfRound = endOfRound;
        WindowCore::Show();
    }
    void Hide() override { WindowCore::Hide(); }
    bool EndOfRound() const { return _endOfRound; }

private:
    using WindowCore::Show;
    bool _endOfRound = false;
};
