#pragma once
// Reads an input file written by InputRecorder and feeds it back through an
// InputSystem, frame by frame, with the recorded frame durations: with the
// same seed and saved state a replayed run is the recorded run.
//
// The file is text, one item per line ('#' comments and blank lines are
// skipped):
//
//   arena-input 1                 first line: the format and its version
//   seed 3                        optional header lines, before any frame:
//   map BigCity                   the run's seed, map and side, and the
//   side Human                    fixed frame time of its start-up frames
//   frame-time 0.0166666675
//   2 screen 1280 720 1280 720    the screen: pixels, then window units
//   2 key down 26 0               scancode, repeat (0 or 1)
//   2 end 0.0166666675            frame 2 is over; it ran for that many s
//   3 finger down 7 1 0.25 0.5    touch device, finger, x and y (0..1, top-left)
//   3 finger move 7 1 0.3 0.5     (down, move, up)
//   3 mouse down 1 640 360        button (1 left, 3 right ...), x, y
//   3 motion 650 360 10 0         x, y, xrel, yrel (window units)
//   3 text h%C3%A9                UTF-8; bytes outside '!'..'~', and '%', as %XX
//   3 focus-lost
//   3 end 0.0170000009
//
// Every line after the header starts with the frame it belongs to: the
// engine's frame count before that frame runs. The first frame may be any
// number; after "N end" comes frame N + 1. Events of a last frame that has no
// "end" line (a run that stopped mid-frame) are left out, as is a last line
// with no line break.
//
// A file that breaks these rules is refused with one line naming the file,
// the line and what is wrong ("replay.txt: line 4: unknown item 'jump'").
// Limits: kMaxFileBytes, kMaxFrames, kMaxEvents, kMaxEventsPerFrame,
// kMaxLineLength; numbers are checked against the ranges SDL can produce.
//
// Limitations: main thread only; the saved state and settings the recorded
// run started from are not in the file (replay with the same data folder).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"

namespace arena {

class InputSystem;

class InputReplay {
public:
    static constexpr std::uint64_t kMaxFileBytes = 128ull << 20;
    static constexpr std::size_t kMaxFrames = 2'000'000;    // 9 hours at 60 frames a second
    static constexpr std::size_t kMaxEvents = 2'000'000;
    static constexpr std::size_t kMaxEventsPerFrame = 10'000;
    static constexpr std::size_t kMaxLineLength = 256;
    static constexpr int kVersion = 1;

    struct Header {
        std::optional<std::uint64_t> seed;
        std::string map;  // empty when the file names none
        std::string side; // empty when the file names none
        std::optional<float> frameTime;
    };

    enum class Kind : std::uint8_t {
        FingerDown, FingerMove, FingerUp, MouseDown, MouseUp, MouseMotion, KeyDown, KeyUp, Text, FocusLost, Screen
    };
    struct Event {
        Kind kind = Kind::FocusLost;
        std::int64_t a = 0, b = 0;  // device and finger; button; scancode and repeat; text offset and length
        float x = 0, y = 0, z = 0, w = 0; // positions and motions; the screen's four sizes
    };

    // Parses a whole file's text; `name` is used in the messages. On a
    // refusal returns nullopt and sets `error` to one line.
    static std::optional<InputReplay> Parse(std::string_view text, const std::string& name, std::string& error);
    // Reads and parses a file (missing, unreadable, too big: refused too).
    static std::optional<InputReplay> Load(const std::filesystem::path& file, std::string& error);

    const Header& GetHeader() const { return _header; }
    std::uint64_t FirstFrame() const { return _firstFrame; }
    std::size_t FrameCount() const { return _frames.size(); }
    std::size_t EventCount() const { return _events.size(); }
    const std::vector<Event>& Events() const { return _events; }

    // True once every recorded frame was fed.
    bool Done() const { return _next >= _frames.size(); }
    // The engine frame the next Feed expects.
    std::uint64_t NextFrame() const { return _firstFrame + _next; }
    // Feeds the events of the next recorded frame to `input` (screen sizes
    // also to Canvas::SetScreenSize) and returns that frame's duration.
    // `frame` is the engine's frame count now; when it is not NextFrame(),
    // nothing is fed, `error` says so and nullopt comes back. Done(): nullopt
    // with an empty error.
    std::optional<float> Feed(std::uint64_t frame, InputSystem& input, std::string& error);

private:
    struct Frame {
        std::uint32_t firstEvent = 0;
        std::uint32_t eventCount = 0;
        float seconds = 0;
    };
    void Deliver(const Event& e, InputSystem& input) const;

    std::string _name;
    Header _header;
    std::uint64_t _firstFrame = 0;
    std::vector<Frame> _frames;
    std::vector<Event> _events;
    std::string _text; // the bytes of the text events
    std::size_t _next = 0;
};

} // namespace arena
