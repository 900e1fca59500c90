#pragma once
// The application's frame loop. On the desktop it is a plain loop on the
// calling thread. In the browser the page owns the loop: every display frame
// (requestAnimationFrame) runs one turn, and hiding or leaving the page runs
// the events once more at once, reported to the window as the application
// going to the background, so that the pause (and the save it makes) reaches
// the game before the page stops getting frames.
//
//   arena::MainLoopTurn turn{[&] { return HandleEvents(); }, [&] { return DrawFrame(); }};
//   if (!arena::RunMainLoop(std::move(turn))) return; // the page runs it now
//
// Limitations: one loop per process. In the browser the loop never hands
// control back: whatever the turn uses must outlive the call (own it in the
// turn's functions), and code after the call does not run there.
#include <functional>

namespace arena {

struct MainLoopTurn {
    // Handles the pending window events; false ends the loop.
    std::function<bool()> events;
    // Simulates and draws one frame; false ends the loop.
    std::function<bool()> frame;
};

// Runs turns until one of the two returns false. Returns true when the loop
// ended in this call (the desktop); false when the page has taken it over
// (the browser).
bool RunMainLoop(MainLoopTurn turn);

// Whether the display paces the turns (the browser's frames); a desktop loop
// paces itself (FramePacer).
bool MainLoopPacedByDisplay();

} // namespace arena
