/*
 * Tips a hit target's board over and later sets it upright. The _hit flag stays set throughout, so
 * further hits start no second fall.
 */
#include "ai/props/PracticeTarget.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

void PracticeTarget::Configure(const Settings& settings, arena::GameObject* board) {
    _settings = settings;
    _board = board;
}

void PracticeTarget::SetHit(bool hit) {
    if (hit == _hit) return;
    _hit = hit;
    if (hit) StartSequence(Coroutine_Fall());
}

arena::Sequence PracticeTarget::Coroutine_Fall() {
    // The floor keeps the division by fall below away from zero.
    const float fall = std::max(_settings.fallSeconds, 0.01f);
    for (float t = 0; t < fall;) {
        co_await arena::NextFrame{};
        // Clamping makes the last step land exactly on -90 degrees.
        t = std::min(t + arena::Time::DeltaTime(), fall);
        if (arena::GameObject* board = _board.Get()) board->GetTransform().SetLocalEulerAngles({-90 * t / fall, 0, 0});
    }
    // standUpAfter counts from the hit: 5 - 0.25 leaves 4.75 s.
    co_await arena::WaitSeconds(std::max(_settings.standUpAfter - fall, 0.0f));
    if (arena::GameObject* board = _board.Get()) board->GetTransform().SetLocalEulerAngles({0, 0, 0});
    _hit = false;
}
