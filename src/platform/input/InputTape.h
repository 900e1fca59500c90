#pragma once
// One run's input on tape: the frame loop's side of InputRecorder (--record)
// and InputReplay (--replay). Load or open first, attach to the run's
// InputSystem once the loop is about to start, then call BeforeFrame before
// every frame:
//
//   InputTape tape;
//   if (!tape.LoadReplay(file, error)) fail(error);
//   ...
//   tape.Attach(input);
//   while (auto dt = tape.BeforeFrame(engine, measured)) engine.Frame(*dt);
//
// While replaying, the devices are muted, the recorded events are fed
// before the frame they arrived before, and the frame runs for its recorded
// duration; with recording on too, the replayed events are recorded again
// (the same file comes out).
//
// Limitations: one InputSystem; the tape does not step the engine itself.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/input/InputRecorder.h"
#include "platform/input/InputReplay.h"

namespace arena {

class Engine;
class InputSystem;

class InputTape {
public:
    InputTape() = default;
    ~InputTape();
    InputTape(const InputTape&) = delete;
    InputTape& operator=(const InputTape&) = delete;

    // False with a one-line `error` when the file is refused.
    bool LoadReplay(const std::filesystem::path& file, std::string& error);
    // Creates (truncates) the file and writes the header.
    bool OpenRecord(const std::filesystem::path& file, const InputRecorder::Header& header, std::string& error);

    bool Replaying() const { return _replay.has_value(); }
    bool Recording() const { return _recorder.has_value(); }
    bool Active() const { return Replaying() || Recording(); }
    const InputReplay* Replay() const { return _replay ? &*_replay : nullptr; }
    const InputRecorder* Recorder() const { return _recorder ? &*_recorder : nullptr; }

    void Attach(InputSystem& input);
    void Detach();

    // Before each frame, with its measured duration: feeds the replay's
    // events of the frame and returns the duration to run it with (the
    // recorded one when replaying), recording the frame. nullopt when the
    // replay is over (Error() empty) or does not fit this run (Error() says
    // why).
    std::optional<float> BeforeFrame(Engine& engine, float measured);
    const std::string& Error() const { return _error; }

private:
    std::optional<InputReplay> _replay;
    std::FILE* _file = nullptr;
    std::string _recordName;
    std::optional<InputRecorder> _recorder;
    InputSystem* _input = nullptr;
    std::string _error;
};

} // namespace arena
