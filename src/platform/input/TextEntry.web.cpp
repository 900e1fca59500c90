// The game draws its text fields in the canvas, and a canvas opens no
// keyboard on a phone. While a field is edited the page's hidden input
// (#text-entry, web/arena-page.js) holds the focus; what is typed there comes
// back one code point at a time and goes on as SDL's own text and key events.
#include "platform/input/TextEntry.h"

#include <emscripten.h>

#include <SDL.h>

namespace arena {

namespace {

constexpr int kBackspace = 8;
constexpr int kEnter = 13;

void PushKey(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    SDL_PushEvent(&e);
}

void PushKeyPress(SDL_Scancode code) {
    PushKey(code, true);
    PushKey(code, false);
}

void PushText(unsigned cp) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    char* out = e.text.text;
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
    } else if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out[0] = static_cast<char>(0xF0 | (cp >> 18));
        out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    }
    SDL_PushEvent(&e);
}

} // namespace

// One code point typed in the page's input; 8 and 13 stand for Backspace and
// Enter. Other control characters, surrogates and numbers beyond Unicode are dropped.
extern "C" EMSCRIPTEN_KEEPALIVE void arena_text_entry_key(int code) {
    if (code == kBackspace) PushKeyPress(SDL_SCANCODE_BACKSPACE);
    else if (code == kEnter) PushKeyPress(SDL_SCANCODE_RETURN);
    else if (code >= 0x20 && code != 0x7F && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF))
        PushText(static_cast<unsigned>(code));
}

void ShowTextEntry(bool on) {
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
    EM_ASM({ if (window.arenaTextEntry) window.arenaTextEntry($0); }, on ? 1 : 0);
}

} // namespace arena
