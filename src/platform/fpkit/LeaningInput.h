#pragma once
// The kit's leaning input: while the button "LeanLeft" or "LeanRight" is
// held (Q and E on a keyboard), moves the animator float "Leaning Input"
// toward -1 or 1 (0 when both or neither), damped over `dampTime` seconds.
// The leaning motions read that float.
//
// Hooks: Hook::Frame. Button ids are looked up once.
#include "platform/base/Ref.h"
#include "platform/core/Component.h"
#include "platform/input/Input.h"

namespace arena {
class Animator;
namespace fpkit {

class LeaningInput : public Component {
public:
    LeaningInput();
    void Configure(Animator* animator, float dampTime = 0.15f);
    void OnFrame() override;

private:
    Ref<Animator> _animator;
    float _dampTime = 0.15f;
    ButtonId _left, _right;
};

} // namespace fpkit
} // namespace arena
