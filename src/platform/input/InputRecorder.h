#pragma once
// Writes what the InputSystem takes in, frame by frame, as an input file that
// InputReplay reads back (the format is described there): every event with
// the engine frame it arrived before, the screen size whenever it changes,
// and one "end" line per frame with that frame's duration.
//
//   InputRecorder recorder(file, {seed, "BigCity", "Human", 1.0f / 60});
//   input.SetRecorder(&recorder);
//   while (...) { poll events; recorder.EndFrame(frame, dt); engine.Frame(dt); }
//
// Every line is written out when its frame ends, so a run that crashes
// leaves a file that replays up to the frame it crashed in.
//
// Cost: one formatted line per event and per frame; no allocation after
// construction.
//
// Limitations: main thread only; an empty text event is not written.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/base/Math.h"

union SDL_Event;

namespace arena {

class InputRecorder {
public:
    struct Header {
        std::uint64_t seed = 0;
        std::string map;   // empty: none written
        std::string side;  // empty: none written
        float frameTime = 0; // the fixed frame time of the run's start-up frames; 0: none written
    };

    // Writes to `out` (not owned, left open); the header goes out at once.
    InputRecorder(std::FILE* out, const Header& header);
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // One event the InputSystem took in, stamped with the engine's frame.
    void Event(const SDL_Event& e);
    // The screen the InputSystem maps positions with (pixels, window units).
    // Written before the frame's next line, and only when it changed: a
    // replay that sets the recorded screen records the same lines again.
    void Screen(Vec2 pixels, Vec2 windowUnits);
    // Closes frame `frame` (the engine's frame count before it runs): it
    // runs for `seconds`. Flushes the file.
    void EndFrame(std::uint64_t frame, float seconds);

    std::uint64_t EventsWritten() const { return _events; }
    std::uint64_t FramesWritten() const { return _frames; }
    // False once a write failed (disk full ...); later writes are dropped.
    bool Good() const { return _good; }

private:
    void Line(const char* text, int length);
    void WriteScreen();
    static std::uint64_t CurrentFrame();

    std::FILE* _out;
    Vec2 _screen[2];
    Vec2 _written[2];
    bool _screenPending = false;
    bool _screenWritten = false;
    std::uint64_t _events = 0;
    std::uint64_t _frames = 0;
    bool _good = true;
};

} // namespace arena
