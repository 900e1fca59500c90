#pragma once
// A practice target on a level: a board that falls flat when hit (a bullet,
// or an explosion nearby) and stands up again after a while.
//
// Limitations: the board turns about its own X axis only; while down it is
// still solid (shots and blasts meet it) and stays marked hit.
#include "platform/base/Ref.h"
#include "platform/core/Component.h"

namespace arena {
class GameObject;
}

class PracticeTarget : public arena::Component {
public:
    struct Settings {
        float fallSeconds = 0.25f; // time to fall flat, > 0
        float standUpAfter = 5;    // seconds from the hit until it stands again, >= fallSeconds
    };
    // Template data: the board that turns (its rest rotation is upright).
    void Configure(const Settings& settings, arena::GameObject* board);

    bool IsHit() const { return _hit; }
    // Marking it hit makes it fall; marking a fallen target again does nothing.
    void SetHit(bool hit);

private:
    arena::Sequence Coroutine_Fall();

    Settings _settings;
    arena::Ref<arena::GameObject> _board;
    bool _hit = false;
};
