/*
 * Writes input as text, one item per line: a short header, then lines that begin with a frame
 * number. Everything goes through Line, which stops writing once _good is false, and nothing here
 * sets it back to true. A new screen size waits in _screen until the next event or frame end, so
 * its line comes before the input that follows it.
 */
#include "platform/input/InputRecorder.h"

#include <cinttypes>

#include <SDL.h>

#include "platform/core/Engine.h"

namespace arena {

namespace {

// Frames, positions and sizes are written so that reading them back gives
// the same float (9 significant digits).
constexpr int kLine = 320;

} // namespace

InputRecorder::InputRecorder(std::FILE* out, const Header& header) : _out(out) {
    char line[kLine];
    Line(line, std::snprintf(line, sizeof line, "arena-input 1\n"));
    Line(line, std::snprintf(line, sizeof line, "seed %" PRIu64 "\n", header.seed));
    // Names are cut to 64 bytes so the line fits the buffer; an empty name leaves its line out.
    if (!header.map.empty()) Line(line, std::snprintf(line, sizeof line, "map %.64s\n", header.map.c_str()));
    if (!header.side.empty()) Line(line, std::snprintf(line, sizeof line, "side %.64s\n", header.side.c_str()));
    if (header.frameTime > 0) Line(line, std::snprintf(line, sizeof line, "frame-time %.9g\n", static_cast<double>(header.frameTime)));
    if (_out) std::fflush(_out);
}

// Gives frame 0 when no engine exists.
std::uint64_t InputRecorder::CurrentFrame() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetClock().frameCount : 0;
}

void InputRecorder::Line(const char* text, int length) {
    if (!_good || !_out || length <= 0) return;
    // snprintf returns the length it wanted, which can exceed the buffer. A cut line holds 319
    // characters, and the terminating zero must not reach the file.
    if (length >= kLine) length = kLine - 1;
    if (std::fwrite(text, 1, static_cast<std::size_t>(length), _out) != static_cast<std::size_t>(length)) _good = false;
}

void InputRecorder::Event(const SDL_Event& e) {
    // Runs before the event type is checked, so even an event that is then ignored brings out a
    // pending screen line.
    WriteScreen();
    const std::uint64_t f = CurrentFrame();
    char line[kLine];
    int n = 0;
    switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const char* what = e.type == SDL_FINGERDOWN ? "down" : e.type == SDL_FINGERUP ? "up" : "move";
        n = std::snprintf(line, sizeof line, "%" PRIu64 " finger %s %" PRId64 " %" PRId64 " %.9g %.9g\n", f, what,
                          static_cast<std::int64_t>(e.tfinger.touchId), static_cast<std::int64_t>(e.tfinger.fingerId),
                          static_cast<double>(e.tfinger.x), static_cast<double>(e.tfinger.y));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        n = std::snprintf(line, sizeof line, "%" PRIu64 " mouse %s %d %d %d\n", f, e.type == SDL_MOUSEBUTTONDOWN ? "down" : "up",
                          static_cast<int>(e.button.button), e.button.x, e.button.y);
        break;
    case SDL_MOUSEMOTION:
        n = std::snprintf(line, sizeof line, "%" PRIu64 " motion %d %d %d %d\n", f, e.motion.x, e.motion.y, e.motion.xrel, e.motion.yrel);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        n = std::snprintf(line, sizeof line, "%" PRIu64 " key %s %d %d\n", f, e.type == SDL_KEYDOWN ? "down" : "up",
                          static_cast<int>(e.key.keysym.scancode), e.key.repeat ? 1 : 0);
        break;
    case SDL_TEXTINPUT: {
        n = std::snprintf(line, sizeof line, "%" PRIu64 " text ", f);
        const int start = n;
        // The 5 spare places are for a three-character escape, the newline and the terminator:
        // from n = 314 an escape ends at 317 and the newline makes it 318.
        for (const char* c = e.text.text; *c && c < e.text.text + sizeof e.text.text && n < kLine - 5; ++c) {
            const auto b = static_cast<unsigned char>(*c);
            // Spaces, percent signs, control characters and non-ASCII bytes become a percent sign
            // and two hex digits, so the text stays one word on one line: "a b" is written as
            // a%20b.
            if (b > ' ' && b <= '~' && b != '%') line[n++] = static_cast<char>(b);
            else n += std::snprintf(line + n, static_cast<std::size_t>(kLine - n), "%%%02X", b);
        }
        // Empty text writes no line and isn't counted as an event.
        if (n == start) return;
        line[n++] = '\n';
        break;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
        n = std::snprintf(line, sizeof line, "%" PRIu64 " focus-lost\n", f);
        break;
    default: return;
    }
    Line(line, n);
    ++_events;
}

void InputRecorder::Screen(Vec2 pixels, Vec2 windowUnits) {
    _screen[0] = pixels;
    _screen[1] = windowUnits;
    // Several changes before the next write collapse into the last one.
    _screenPending = true;
}

void InputRecorder::WriteScreen() {
    if (!_screenPending) return;
    _screenPending = false;
    // A size that changed and went back to the one last written needs no new line.
    if (_screenWritten && _written[0] == _screen[0] && _written[1] == _screen[1]) return;
    _written[0] = _screen[0];
    _written[1] = _screen[1];
    _screenWritten = true;
    char line[kLine];
    Line(line, std::snprintf(line, sizeof line, "%" PRIu64 " screen %.9g %.9g %.9g %.9g\n", CurrentFrame(), static_cast<double>(_screen[0].x),
                             static_cast<double>(_screen[0].y), static_cast<double>(_screen[1].x), static_cast<double>(_screen[1].y)));
}

void InputRecorder::EndFrame(std::uint64_t frame, float seconds) {
    WriteScreen();
    char line[kLine];
    Line(line, std::snprintf(line, sizeof line, "%" PRIu64 " end %.9g\n", frame, static_cast<double>(seconds)));
    ++_frames;
    // Flushing once per frame means that a crash of the process loses at most the lines of the
    // unfinished frame.
    if (_good && _out && std::fflush(_out) != 0) _good = false;
}

} // namespace arena
