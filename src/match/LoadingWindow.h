#pragma once
// Shown while a map loads; hands over to the match when done.
#include "match/WindowCore.h"

class LoadingWindow : public WindowCore {
public:
    void Show() override { WindowCore::Show(); }
};
