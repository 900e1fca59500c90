#pragma once
// Stops every Sequence a component owns. Component::StopAllSequences can
// leave some running when it is called outside the frame's sequence step
// (stopping one compacts the scheduler's list under its loop), so this calls
// it again until nothing more stops. Sequences in the middle of a step (the
// caller's own) are only marked and end at their next wait.
#include "platform/core/Component.h"

inline void StopEverySequence(arena::Component& component) {
    for (int before = component.RunningSequences(); before > 0;) {
        component.StopAllSequences();
        const int after = component.RunningSequences();
        if (after >= before) break;
        before = after;
    }
}
