/*
 * Runs turns back to back; once events() returns false, frame() is skipped.
 */
#include "platform/window/MainLoop.h"

namespace arena {

bool RunMainLoop(MainLoopTurn turn) {
    while (turn.events() && turn.frame()) {
    }
    return true;
}

bool MainLoopPacedByDisplay() { return false; }

} // namespace arena
