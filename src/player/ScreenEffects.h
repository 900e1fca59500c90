#pragma once
// Tints the whole picture: red when the local player dies, neutral again on
// respawn. The tint is the ScreenTint on the service's own object.
#include "match/Singleton.h"
#include "platform/base/Math.h"

class ScreenEffects : public Singleton<ScreenEffects> {
public:
    enum class Effects { Normal = 0, Death = 1 };
    // Over `time` seconds (a tween), or at once when time <= 0.
    void ShowWeaponEffect(Effects effect, float time);
    // The filter colour now (neutral without a tint).
    arena::Color Filter() const;
};
