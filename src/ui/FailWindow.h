#pragma once
// The level-fail window: showing it ends the play (status RoundEnd) with a
// failure buzz; Restart gives a light tap and closes it. Opened only by
// controls (the debug panel's buttons).
#include "match/WindowCore.h"

class FailWindow : public WindowCore {
public:
    void Show() override;
    void Hide() override;
    void Restart();
    bool Opened() const { return _opened; }

private:
    bool _opened = false;
};
