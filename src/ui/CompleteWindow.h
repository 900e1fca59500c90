#pragma once
#include "match/WindowCore.h"

// The level-complete window.
class CompleteWindow : public WindowCore {};
