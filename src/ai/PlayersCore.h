#pragma once
// Base of the AI combatants (Human, Nextbot): they override the creation,
// first-frame and every-frame hooks; all three do nothing here.
#include "platform/core/Component.h"

class PlayersCore : public arena::Component {
public:
    PlayersCore() { UseHooks(arena::Hook::Frame); }
};
