#pragma once
// Base of every window: showing a window makes its own object active (and so
// visible and running with its children); hiding makes it inactive.
#include "platform/core/Component.h"

class WindowCore : public arena::Component {
public:
    virtual void Show();
    virtual void Hide();
    // The window's own active flag, whatever its parents' state.
    bool Opened() const;
};
