#pragma once
// The game's views in the debug panel.
//   "AI targets": a line from each nextbot (red) to the combatant it hunts
//   and from each human (blue) to the nextbot it fights; a faint line to
//   where each one walks.
namespace arena::debug {
class DebugPanel;
}

namespace Content {
void AddDeveloperViews(arena::debug::DebugPanel& panel);
// The panel's "Windows" buttons: "Show Complete" and "Show Fail" open the
// end-of-level windows, which nothing in a match opens. Once, at start-up.
void RegisterWindowOptions();
} // namespace Content
