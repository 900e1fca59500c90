/*
 * Turns two held buttons into one damped animator float each frame, and does nothing while there
 * is no animator to write to.
 */
#include "platform/fpkit/LeaningInput.h"

#include "platform/animation/Animator.h"
#include "platform/animation/NameHash.h"
#include "platform/core/Engine.h"

namespace arena::fpkit {

namespace {
constexpr NameHash kLeaningInput = StringToHash("Leaning Input");
}

LeaningInput::LeaningInput() : _left(Input::Button(Input::kLeanLeft)), _right(Input::Button(Input::kLeanRight)) { UseHooks(Hook::Frame); }

void LeaningInput::Configure(Animator* animator, float dampTime) {
    _animator = animator;
    _dampTime = dampTime;
}

void LeaningInput::OnFrame() {
    Animator* animator = _animator.Get();
    if (!animator) return;
    // Right counts +1 and left -1, so both held give 1 - 1 = 0, the same as neither.
    const float lean = (Input::GetButton(_right) ? 1.0f : 0.0f) - (Input::GetButton(_left) ? 1.0f : 0.0f);
    animator->SetFloat(kLeaningInput, lean, _dampTime, Time::DeltaTime());
}

} // namespace arena::fpkit
