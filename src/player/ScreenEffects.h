#pragma once
// Tints the whole picture: red when the local player dies, back to neutral
// when it respawns or the player leaves for the menu. A new call stops the
// fade still running, so the last call always decides the colour.
#include "match/Singleton.h"
#include "platform/base/Ref.h"
#include "platform/render/ScreenTint.h"
#include "platform/tween/TweenService.h"

namespace arena {
class ScreenTint;
}

class ScreenEffects : public Singleton<ScreenEffects> {
public:
    enum class Effects { Normal = 0, Death = 1 };

    void Configure(arena::ScreenTint* weaponVolume) { _weaponVolume = weaponVolume; }
    // Fades to the effect's colour over `time` seconds; at once when `time` <= 0.
    void ShowWeaponEffect(Effects effect, float time);
    static arena::Color ColorOf(Effects effect);

private:
    arena::Ref<arena::ScreenTint> _weaponVolume;
    arena::TweenHandle _fade;
};
