/*
 * Switches SDL's text input events on or off, nothing more.
 */
#include "platform/input/TextEntry.h"

#include <SDL.h>

namespace arena {

void ShowTextEntry(bool on) {
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}

} // namespace arena
