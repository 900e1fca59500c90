#include "player/ScreenEffects.h"

#include "platform/core/GameObject.h"
#include "platform/render/ScreenTint.h"
#include "platform/tween/Tweens.h"

void ScreenEffects::ShowWeaponEffect(Effects effect, float time) {
    if (effect != Effects::Normal && effect != Effects::Death) return;
    arena::ScreenTint* tint = GetComponent<arena::ScreenTint>();
    if (!tint) return;
    const arena::Color to = effect == Effects::Death ? arena::Color{1, 0, 0, 1} : arena::Color{1, 1, 1, 1};
    if (time <= 0) {
        tint->SetFilter(to);
        return;
    }
    const arena::Color from = tint->Filter();
    arena::Ref<arena::ScreenTint> target = tint;
    arena::Tweens::Value(0, 1, time, [target, from, to](float k) {
        if (arena::ScreenTint* t = target.Get()) t->SetFilter({from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k, from.b + (to.b - from.b) * k,
                                                   from.a + (to.a - from.a) * k});
    }, this);
}

arena::Color ScreenEffects::Filter() const {
    const arena::ScreenTint* tint = GetComponent<arena::ScreenTint>();
    return tint ? tint->Filter() : arena::Color{1, 1, 1, 1};
}
