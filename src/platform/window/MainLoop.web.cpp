// The browser's loop: Emscripten's main loop on requestAnimationFrame. A page
// that becomes hidden or is left (visibilitychange, pagehide) gets no more
// frames, so its events run at once, after the application's background
// event is queued for the window.
#include "platform/window/MainLoop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <SDL.h>

namespace arena {

namespace {

MainLoopTurn* g_turn = nullptr;

void Turn(void*) {
    if (!g_turn) return;
    if (!g_turn->events() || !g_turn->frame()) {
        emscripten_cancel_main_loop();
        // The page has nothing left to call; what the turn holds is kept, as
        // the page itself still shows its last frame.
    }
}

void QueueApplicationEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

void RunEventsNow() {
    if (g_turn) g_turn->events();
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    QueueApplicationEvent(e->hidden ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND);
    if (e->hidden) RunEventsNow();
    return EM_FALSE;
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void arena_page_hidden(int leaving) {
    QueueApplicationEvent(leaving ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND);
    if (leaving) RunEventsNow();
}

bool RunMainLoop(MainLoopTurn turn) {
    delete g_turn;
    g_turn = new MainLoopTurn(std::move(turn));
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &OnVisibilityChange);
    // pagehide: the page is left (or put in the back-forward cache); pageshow
    // from that cache brings it back.
    EM_ASM({
        window.addEventListener('pagehide', function() { Module['_arena_page_hidden'](1); });
        window.addEventListener('pageshow', function(e) { if (e.persisted) Module['_arena_page_hidden'](0); });
    });
    emscripten_set_main_loop_arg(&Turn, nullptr, 0, 0);
    return false;
}

bool MainLoopPacedByDisplay() { return true; }

} // namespace arena
