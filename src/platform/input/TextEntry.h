#pragma once
// The keyboard for a text field being edited: SDL's text input, which on a
// phone's page also needs the page's own input to open the phone's keyboard.

namespace arena {

// Starts (true) or stops (false) taking typed text for the focused field.
void ShowTextEntry(bool on);

} // namespace arena
