/*
 * Moves the picture's tint to red or neutral white, at once or as a fade that starts from the
 * colour on screen, so a fade cut short goes on without a jump.
 */
#include "player/ScreenEffects.h"

#include "platform/render/ScreenTint.h"
#include "platform/tween/Tweens.h"

arena::Color ScreenEffects::ColorOf(Effects effect) {
    return effect == Effects::Death ? arena::Color{1, 0, 0, 1} : arena::Color{1, 1, 1, 1};
}

void ScreenEffects::ShowWeaponEffect(Effects effect, float time) {
    if (effect != Effects::Normal && effect != Effects::Death) return;
    arena::ScreenTint* tint = _weaponVolume.Get();
    if (!tint) return;
    // Ended before either branch, or the old fade would go on overwriting the new tint.
    _fade.Kill();
    const arena::Color to = ColorOf(effect);
    if (time > 0) {
        const arena::Color from = tint->Filter();
        _fade = arena::Tweens::Value(0, 1, time, [tint, from, to](float t) {
            // From white to red, t = 0.25 gives {1, 0.75, 0.75, 1}.
            tint->SetFilter({from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t});
        }, tint);
    } else {
        tint->SetFilter(to);
    }
}
