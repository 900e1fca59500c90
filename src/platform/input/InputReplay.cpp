/*
 * Turns the text of a recorded input file into frames and events held in memory, then plays them
 * back one engine frame at a time. Load checks the file and its size and hands the bytes to Parse,
 * which goes line by line and gives up at the first line it cannot accept. Events share one vector
 * and typed text one string; a frame names its events by index and count. Feed must be called with
 * consecutive engine frame numbers. It passes the frame's events in order to Deliver, which
 * rebuilds SDL events for InputSystem::HandleEvent, or sets the screen directly.
 */
#include "platform/input/InputReplay.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <system_error>

#include <SDL.h>

#include "platform/base/NumberText.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"

namespace arena {

namespace {

// Highest frame number a file may name (a run of 580 years at 60 frames a second).
constexpr std::uint64_t kMaxFrameNumber = 1ull << 40;
// Window units and mouse motion SDL can report, generously.
constexpr std::int64_t kMaxMouse = 1 << 20;
// Normalised finger positions: 0..1 on the screen, a little outside at the edges.
constexpr float kMaxFinger = 16;
// Longest frame a file may ask for, seconds (the engine clamps long frames itself).
constexpr float kMaxFrameSeconds = 60;
// One byte of SDL's fixed text array is kept for the terminating zero, so with SDL2's 32-byte
// array a text event holds up to 31 bytes.
constexpr std::size_t kMaxTextBytes = sizeof(SDL_TextInputEvent::text) - 1;
// The longest valid line, "finger", has 7 fields: frame, item and five values. Room for an eighth
// lets a line with one field too many reach the more exact "takes 5 values, not 6" message.
constexpr std::size_t kMaxTokens = 8;

// The fields of one line as views into the text being parsed: nothing is copied, so they are good
// only while that text lives. Items at or past `count` are empty views.
struct Tokens {
    std::string_view items[kMaxTokens];
    std::size_t count = 0;
    bool tooMany = false;
};

Tokens Split(std::string_view line) {
    Tokens t;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i == line.size()) break;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Tested only once a further field has been found, so exactly eight fields followed by
        // blanks still pass.
        if (t.count == kMaxTokens) {
            t.tooMany = true;
            break;
        }
        t.items[t.count++] = line.substr(start, i - start);
    }
    return t;
}

// Accepts `s` only if the whole of it is a number within lo..hi: "12x" stops the conversion before
// the end, an empty field or an overflow sets `ec`, and a minus sign is refused for unsigned
// types. `out` keeps its old value on failure.
template <typename T> bool Int(std::string_view s, T& out, T lo, T hi) {
    T v{};
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Same contract as Int, with one more test: a NaN compares false with both bounds and would slip
// through the range check, so isfinite has to refuse it.
bool Float(std::string_view s, float& out, float lo, float hi) {
    float v = 0;
    const auto r = FromChars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

// The value of one hex digit in either case, or -1 for any other character, which the caller tests
// by sign.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The ranges are spelled out in ASCII, so the result does not depend on the locale. Dots, slashes
// and '%' all fail, and so does an empty name.
bool Name(std::string_view s) {
    if (s.empty() || s.size() > 32) return false;
    for (const char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// A printable, bounded excerpt of a token for a message.
std::string Quote(std::string_view s) {
    std::string out = "'";
    for (std::size_t i = 0; i < s.size() && i < 24; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        out += (b >= ' ' && b <= '~') ? static_cast<char>(b) : '?';
    }
    if (s.size() > 24) out += "...";
    return out + "'";
}

// Holds what every message of one Parse call needs. Both members are references to the caller's
// strings, so a Parser must not outlive that call.
class Parser {
public:
    Parser(const std::string& name, std::string& error) : _name(name), _error(error) {}

    // Always returns false, so a check that yields bool can report and fail in one statement, as
    // upDown does in Parse.
    bool Fail(std::size_t line, const std::string& what) {
        _error = _name + ": line " + std::to_string(line) + ": " + what;
        return false;
    }
    bool Fail(const std::string& what) {
        _error = _name + ": " + what;
        return false;
    }

    const std::string& _name;
    std::string& _error;
};

} // namespace

std::optional<InputReplay> InputReplay::Load(const std::filesystem::path& file, std::string& error) {
    const std::string name = file.string();
    std::error_code ec;
    // The error_code overloads report failure through `ec` instead of throwing. A directory exists
    // but is not a regular file, so it is refused here too.
    const bool regular = std::filesystem::is_regular_file(file, ec);
    if (ec || !regular) {
        error = name + ": no such input file";
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = name + ": cannot read its size (" + ec.message() + ")";
        return std::nullopt;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxFileBytes) {
        error = name + ": " + std::to_string(size) + " bytes, more than the " + std::to_string(kMaxFileBytes) + " an input file may hold";
        return std::nullopt;
    }
    // Binary mode keeps the byte count equal to file_size. With line-end translation, as on
    // Windows, the read below could come up short and fail.
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    // A file that shrank since its size was taken gives a short read and is refused. An empty file
    // reads fine and is turned down by Parse, which finds no 'arena-input' line.
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(size))) {
        error = name + ": cannot be read";
        return std::nullopt;
    }
    return Parse(text, name, error);
}

// One pass with three stages: the 'arena-input' line, then header lines, then frame lines.
// `sawMagic` and `inFrames` mark the stage and are never set back. The result is built in `r` and
// returned only at the very end, so a refusal leaves the caller with no partial replay.
std::optional<InputReplay> InputReplay::Parse(std::string_view text, const std::string& name, std::string& error) {
    error.clear();
    Parser p(name, error);
    InputReplay r;
    r._name = name;
    // Parse can be called without Load, so it enforces the size limit itself.
    if (text.size() > kMaxFileBytes) {
        p.Fail(std::to_string(text.size()) + " bytes, more than the " + std::to_string(kMaxFileBytes) + " an input file may hold");
        return std::nullopt;
    }

    bool sawMagic = false, inFrames = false;
    std::uint64_t current = 0;          // the frame being read
    // Events from this index on belong to a frame whose "end" has not been read yet. The per-frame
    // limit counts from here, and the final resize cuts back to here.
    std::size_t frameStartEvent = 0;    // its first event
    std::size_t lineNo = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) break; // a last line with no line break: cut short, left out
        std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        // Counts blank and comment lines too, so the number in a message matches what an editor
        // shows.
        ++lineNo;
        // Accepts files with CRLF line ends. The '\r' goes before the length check, so it does not
        // count towards the limit.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > kMaxLineLength) {
            p.Fail(lineNo, "longer than " + std::to_string(kMaxLineLength) + " characters");
            return std::nullopt;
        }
        if (line.find('\0') != std::string_view::npos) {
            p.Fail(lineNo, "holds a NUL byte");
            return std::nullopt;
        }
        const Tokens t = Split(line);
        if (t.tooMany) {
            p.Fail(lineNo, "more than " + std::to_string(kMaxTokens) + " fields");
            return std::nullopt;
        }
        // Comes before the check of the 'arena-input' line, so blank lines and comments may also
        // stand above it.
        if (t.count == 0 || t.items[0][0] == '#') continue;
        const std::string_view* f = t.items;

        if (!sawMagic) {
            int version = 0;
            // The range is wider than the versions that can be read, so that "arena-input 2" gets
            // the message about its version below and not the one about a foreign file.
            if (t.count != 2 || f[0] != "arena-input" || !Int(f[1], version, 0, 1 << 20)) {
                p.Fail(lineNo, "not an input file (the first line must be 'arena-input " + std::to_string(kVersion) + "')");
                return std::nullopt;
            }
            if (version != kVersion) {
                p.Fail(lineNo, "version " + std::to_string(version) + " is not read by this game (it reads version " +
                                   std::to_string(kVersion) + ")");
                return std::nullopt;
            }
            sawMagic = true;
            continue;
        }

        // Header lines.
        if (f[0] == "seed" || f[0] == "map" || f[0] == "side" || f[0] == "frame-time") {
            if (inFrames) {
                p.Fail(lineNo, "header line " + Quote(f[0]) + " after the first frame");
                return std::nullopt;
            }
            if (t.count != 2) {
                p.Fail(lineNo, Quote(f[0]) + " takes one value");
                return std::nullopt;
            }
            if (f[0] == "seed") {
                std::uint64_t seed = 0;
                if (!Int<std::uint64_t>(f[1], seed, 0, UINT64_MAX)) {
                    p.Fail(lineNo, "seed " + Quote(f[1]) + " is not a whole number from 0 to 18446744073709551615");
                    return std::nullopt;
                }
                r._header.seed = seed;
            } else if (f[0] == "frame-time") {
                float ft = 0;
                if (!Float(f[1], ft, 0.001f, 0.25f)) {
                    p.Fail(lineNo, "frame-time " + Quote(f[1]) + " is not a number of seconds from 0.001 to 0.25");
                    return std::nullopt;
                }
                r._header.frameTime = ft;
            } else {
                if (!Name(f[1])) {
                    p.Fail(lineNo, std::string(f[0]) + " " + Quote(f[1]) + " is not a name (letters, digits, '_', up to 32)");
                    return std::nullopt;
                }
                (f[0] == "map" ? r._header.map : r._header.side) = std::string(f[1]);
            }
            continue;
        }

        // Frame lines: "<frame> <item> ...".
        std::uint64_t frame = 0;
        // A first field that is neither a header word nor a number ends up here, which is why the
        // message speaks of a header line.
        if (!Int<std::uint64_t>(f[0], frame, 0, kMaxFrameNumber)) {
            p.Fail(lineNo, "unknown header line " + Quote(f[0]) + " (a frame line starts with its frame number, 0 to " +
                               std::to_string(kMaxFrameNumber) + ")");
            return std::nullopt;
        }
        // The first frame line sets the starting number, whatever it is. From then on each line
        // must carry `current`, which only "end" moves on: after "2 end ..." a line for frame 3 is
        // accepted and one for frame 4 is refused.
        if (!inFrames) {
            inFrames = true;
            current = frame;
            r._firstFrame = frame;
        } else if (frame != current) {
            p.Fail(lineNo, "frame " + std::to_string(frame) + " where frame " + std::to_string(current) + " was expected");
            return std::nullopt;
        }
        if (t.count < 2) {
            p.Fail(lineNo, "a frame number with nothing after it");
            return std::nullopt;
        }
        const std::string_view item = f[1];
        // Checks for exactly `n` values after the frame number and the item. The branches below
        // call it before they read f[2] and up, so the fields they use are there.
        auto want = [&](std::size_t n) {
            if (t.count == n + 2) return true;
            p.Fail(lineNo, Quote(item) + " takes " + std::to_string(n) + " values, not " + std::to_string(t.count - 2));
            return false;
        };

        if (item == "end") {
            if (!want(1)) return std::nullopt;
            float seconds = 0;
            if (!Float(f[2], seconds, 0, kMaxFrameSeconds)) {
                p.Fail(lineNo, "frame duration " + Quote(f[2]) + " is not a number of seconds from 0 to 60");
                return std::nullopt;
            }
            if (r._frames.size() == kMaxFrames) {
                p.Fail(lineNo, "more than " + std::to_string(kMaxFrames) + " frames");
                return std::nullopt;
            }
            // The frame owns the events from frameStartEvent up to the current size. If frame 2
            // brought the first two events, it gets {0, 2} and frame 3 starts at index 2.
            // kMaxEvents keeps both numbers far inside 32 bits.
            r._frames.push_back({static_cast<std::uint32_t>(frameStartEvent),
                                 static_cast<std::uint32_t>(r._events.size() - frameStartEvent), seconds});
            frameStartEvent = r._events.size();
            ++current;
            continue;
        }

        // "end" lines have already been dealt with above, so a frame can still be closed when the
        // event list is exactly full.
        if (r._events.size() == kMaxEvents) {
            p.Fail(lineNo, "more than " + std::to_string(kMaxEvents) + " events");
            return std::nullopt;
        }
        if (r._events.size() - frameStartEvent == kMaxEventsPerFrame) {
            p.Fail(lineNo, "more than " + std::to_string(kMaxEventsPerFrame) + " events in frame " + std::to_string(current));
            return std::nullopt;
        }
        Event e;
        // Sets the kind or reports the bad word. `item` is only used for the message, so mouse and
        // key lines share it.
        auto upDown = [&](std::string_view s, Kind down, Kind up) {
            if (s == "down") e.kind = down;
            else if (s == "up") e.kind = up;
            else return p.Fail(lineNo, Quote(item) + " must be 'down' or 'up', not " + Quote(s));
            return true;
        };
        if (item == "finger") {
            if (!want(5)) return std::nullopt;
            if (f[2] == "down") e.kind = Kind::FingerDown;
            else if (f[2] == "move") e.kind = Kind::FingerMove;
            else if (f[2] == "up") e.kind = Kind::FingerUp;
            else {
                p.Fail(lineNo, "'finger' must be 'down', 'move' or 'up', not " + Quote(f[2]));
                return std::nullopt;
            }
            // Device and finger ids use the full signed 64-bit range, because SDL's ids are opaque
            // 64-bit values and not small indexes.
            if (!Int<std::int64_t>(f[3], e.a, INT64_MIN, INT64_MAX) || !Int<std::int64_t>(f[4], e.b, INT64_MIN, INT64_MAX)) {
                p.Fail(lineNo, "touch device and finger must be whole numbers");
                return std::nullopt;
            }
            // InputSystem::Skipped drops finger events with this id, so such a line would replay
            // as nothing. Refusing it makes the mistake visible.
            if (e.a == static_cast<std::int64_t>(SDL_MOUSE_TOUCHID)) {
                p.Fail(lineNo, "touch device -1 is the mouse's, which fingers never come from");
                return std::nullopt;
            }
            if (!Float(f[5], e.x, -kMaxFinger, kMaxFinger) || !Float(f[6], e.y, -kMaxFinger, kMaxFinger)) {
                p.Fail(lineNo, "finger position must be numbers from -16 to 16 (0..1 across the screen)");
                return std::nullopt;
            }
        } else if (item == "mouse") {
            if (!want(4) || !upDown(f[2], Kind::MouseDown, Kind::MouseUp)) return std::nullopt;
            std::int64_t x = 0, y = 0;
            // The button range fits the Uint8 that Deliver casts to. Positions up to 1048576 are
            // exact in a float, which holds whole numbers up to 16777216, so casting them back to
            // integers in Deliver gives the recorded values.
            if (!Int<std::int64_t>(f[3], e.a, 1, 255) || !Int(f[4], x, -kMaxMouse, kMaxMouse) || !Int(f[5], y, -kMaxMouse, kMaxMouse)) {
                p.Fail(lineNo, "mouse button (1 to 255) and position (whole window units) expected");
                return std::nullopt;
            }
            e.x = static_cast<float>(x);
            e.y = static_cast<float>(y);
        } else if (item == "motion") {
            if (!want(4)) return std::nullopt;
            std::int64_t v[4] = {};
            for (int i = 0; i < 4; ++i)
                if (!Int(f[2 + i], v[i], -kMaxMouse, kMaxMouse)) {
                    p.Fail(lineNo, "mouse motion takes four whole numbers from -1048576 to 1048576");
                    return std::nullopt;
                }
            e.kind = Kind::MouseMotion;
            e.x = static_cast<float>(v[0]);
            e.y = static_cast<float>(v[1]);
            e.z = static_cast<float>(v[2]);
            e.w = static_cast<float>(v[3]);
        } else if (item == "key") {
            if (!want(3) || !upDown(f[2], Kind::KeyDown, Kind::KeyUp)) return std::nullopt;
            // The upper bound keeps the number a real SDL_Scancode when Deliver casts it.
            if (!Int<std::int64_t>(f[3], e.a, 0, SDL_NUM_SCANCODES - 1) || !Int<std::int64_t>(f[4], e.b, 0, 1)) {
                p.Fail(lineNo, "key takes a scancode (0 to " + std::to_string(SDL_NUM_SCANCODES - 1) + ") and a repeat flag (0 or 1)");
                return std::nullopt;
            }
        } else if (item == "text") {
            if (!want(1)) return std::nullopt;
            std::string bytes;
            const std::string_view s = f[2];
            // Undoes the %XX escapes byte by byte: in "h%C3%A9" the '%' at index 1 takes C and 3,
            // giving 12 * 16 + 3 = 195, and the loop goes on at index 4.
            for (std::size_t i = 0; i < s.size(); ++i) {
                if (s[i] != '%') {
                    bytes += s[i];
                    continue;
                }
                // Both digits must lie inside the field, so a '%' cut off at the end yields -1 and
                // is refused. %00 is refused because a zero byte would end SDL's C string early.
                const int hi = i + 2 < s.size() ? Hex(s[i + 1]) : -1, lo = i + 2 < s.size() ? Hex(s[i + 2]) : -1;
                if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) {
                    p.Fail(lineNo, "text has a bad escape (%XX with two hex digits, not %00)");
                    return std::nullopt;
                }
                bytes += static_cast<char>(hi * 16 + lo);
                i += 2;
            }
            if (bytes.size() > kMaxTextBytes) {
                p.Fail(lineNo, "text of " + std::to_string(bytes.size()) + " bytes; one text event holds at most " +
                                   std::to_string(kMaxTextBytes));
                return std::nullopt;
            }
            e.kind = Kind::Text;
            // Stored as offset and length, not as a pointer, because _text may reallocate as it
            // grows and moves along with the replay object.
            e.a = static_cast<std::int64_t>(r._text.size());
            e.b = static_cast<std::int64_t>(bytes.size());
            r._text += bytes;
        } else if (item == "focus-lost") {
            if (!want(0)) return std::nullopt;
            e.kind = Kind::FocusLost;
        } else if (item == "screen") {
            if (!want(4)) return std::nullopt;
            // The range is the one InputSystem clamps screen sizes to, so SetScreen takes these
            // values over unchanged.
            float v[4] = {};
            for (int i = 0; i < 4; ++i)
                if (!Float(f[2 + i], v[i], 1, 16384)) {
                    p.Fail(lineNo, "screen takes four sizes from 1 to 16384 (pixels, then window units)");
                    return std::nullopt;
                }
            e.kind = Kind::Screen;
            e.x = v[0];
            e.y = v[1];
            e.z = v[2];
            e.w = v[3];
        } else {
            p.Fail(lineNo, "unknown item " + Quote(item));
            return std::nullopt;
        }
        r._events.push_back(e);
    }
    // Reached when the text held nothing but blank lines, comments or a cut-off line; other
    // content would have been refused inside the loop.
    if (!sawMagic) {
        p.Fail("not an input file (empty, or no 'arena-input " + std::to_string(kVersion) + "' line)");
        return std::nullopt;
    }
    if (r._frames.empty()) {
        p.Fail("holds no whole frame (no '<frame> end <seconds>' line)");
        return std::nullopt;
    }
    r._events.resize(frameStartEvent); // a last frame with no end is left out
    return r;
}

// Rebuilds the SDL event that a recorded event stands for, filling in just the fields InputSystem
// reads for that type, and sends it down the same path as live input.
void InputReplay::Deliver(const Event& e, InputSystem& input) const {
    // Zeroed, so the mouse events' `which` is 0 and not SDL_TOUCH_MOUSEID. Otherwise
    // InputSystem::Skipped could take them for mouse events made from touches.
    SDL_Event s{};
    switch (e.kind) {
    case Kind::FingerDown:
    case Kind::FingerMove:
    case Kind::FingerUp:
        s.type = e.kind == Kind::FingerDown ? SDL_FINGERDOWN : e.kind == Kind::FingerUp ? SDL_FINGERUP : SDL_FINGERMOTION;
        s.tfinger.touchId = e.a;
        s.tfinger.fingerId = e.b;
        s.tfinger.x = e.x;
        s.tfinger.y = e.y;
        break;
    case Kind::MouseDown:
    case Kind::MouseUp:
        s.type = e.kind == Kind::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        s.button.button = static_cast<Uint8>(e.a);
        s.button.x = static_cast<Sint32>(e.x);
        s.button.y = static_cast<Sint32>(e.y);
        break;
    case Kind::MouseMotion:
        s.type = SDL_MOUSEMOTION;
        s.motion.x = static_cast<Sint32>(e.x);
        s.motion.y = static_cast<Sint32>(e.y);
        s.motion.xrel = static_cast<Sint32>(e.z);
        s.motion.yrel = static_cast<Sint32>(e.w);
        break;
    case Kind::KeyDown:
    case Kind::KeyUp:
        s.type = e.kind == Kind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
        s.key.keysym.scancode = static_cast<SDL_Scancode>(e.a);
        s.key.repeat = static_cast<Uint8>(e.b);
        break;
    case Kind::Text:
        s.type = SDL_TEXTINPUT;
        // Parse has limited the length to one less than the array, and the event is zeroed, so the
        // copy always ends in a zero byte.
        std::memcpy(s.text.text, _text.data() + e.a, static_cast<std::size_t>(e.b));
        break;
    case Kind::FocusLost:
        s.type = SDL_WINDOWEVENT;
        s.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        break;
    // A size is no SDL input event here, so it bypasses HandleEvent. It takes effect at its place
    // in the sequence: positions after it are mapped with the new size.
    case Kind::Screen:
        input.SetScreen(Vec2(e.x, e.y), Vec2(e.z, e.w));
        Canvas::SetScreenSize(input.ScreenPixels());
        return;
    }
    // Going through HandleEvent means the filtering applies as it does to live events, and an
    // attached recorder sees the replayed ones.
    input.HandleEvent(s);
}

// A frame mismatch leaves _next alone, so nothing is lost: with a file that starts at frame 2,
// Feed(0) fails with an error and a later Feed(2) still returns the first frame. Callers tell the
// end of the replay from a mismatch by the empty `error`.
std::optional<float> InputReplay::Feed(std::uint64_t frame, InputSystem& input, std::string& error) {
    error.clear();
    if (Done()) return std::nullopt;
    if (frame != NextFrame()) {
        error = _name + ": recorded frame " + std::to_string(NextFrame()) + " comes up at frame " + std::to_string(frame) +
                " of this run (was it recorded with other start-up options?)";
        return std::nullopt;
    }
    // _next moves on before the events are delivered, so during the last frame's events Done() is
    // already true.
    const Frame& f = _frames[_next++];
    for (std::uint32_t i = 0; i < f.eventCount; ++i) Deliver(_events[f.firstEvent + i], input);
    return f.seconds;
}

} // namespace arena
