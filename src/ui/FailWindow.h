#pragma once
#include "match/WindowCore.h"

// The level-fail window.
class FailWindow : public WindowCore {};
