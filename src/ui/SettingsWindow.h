#pragma once
#include "match/WindowCore.h"

// Sound, vibration and camera sensitivity settings.
class SettingsWindow : public WindowCore {};
