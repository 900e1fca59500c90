#pragma once
#include "match/WindowCore.h"

// The end-of-round scoreboard.
class ScoreboardWindow : public WindowCore {};
