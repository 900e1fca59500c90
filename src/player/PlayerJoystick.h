#pragma once
// The on-screen movement stick. `Interactive` gates new touches on the stick
// and the look zone.
#include "match/Singleton.h"

class PlayerJoystick : public Singleton<PlayerJoystick> {
public:
    bool Interactive = false;
};
