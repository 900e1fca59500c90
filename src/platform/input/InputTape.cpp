/*
 * Couples one InputSystem to an optional replay and an optional recorder, and owns the file the
 * recorder writes to. Attach hands the input system a raw pointer to the recorder held in this
 * object, which stays in use until Detach takes it back. BeforeFrame then settles each frame's
 * duration, measured or replayed, and has the recorder close the frame with it.
 */
#include "platform/input/InputTape.h"

#include <cerrno>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace arena {

// The input system lets go of the recorder before it is destroyed, and the recorder goes before
// its file is closed.
InputTape::~InputTape() {
    Detach();
    _recorder.reset();
    if (_file) std::fclose(_file);
}

bool InputTape::LoadReplay(const std::filesystem::path& file, std::string& error) {
    _replay = InputReplay::Load(file, error);
    return _replay.has_value();
}

bool InputTape::OpenRecord(const std::filesystem::path& file, const InputRecorder::Header& header, std::string& error) {
    _recordName = file.string();
    _file = std::fopen(_recordName.c_str(), "wb");
    if (!_file) {
        error = _recordName + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    _recorder.emplace(_file, header);
    return true;
}

void InputTape::Attach(InputSystem& input) {
    Detach();
    _input = &input;
    if (_replay) input.SetDevicesMuted(true);
    if (_recorder) input.SetRecorder(&*_recorder);
}

void InputTape::Detach() {
    if (!_input) return;
    _input->SetRecorder(nullptr);
    _input->SetDevicesMuted(false);
    _input = nullptr;
}

std::optional<float> InputTape::BeforeFrame(Engine& engine, float measured) {
    const std::uint64_t frame = engine.GetClock().frameCount;
    float seconds = measured;
    if (_replay) {
        if (!_input) {
            _error = "the replay has no input system to feed";
            return std::nullopt;
        }
        const std::optional<float> recorded = _replay->Feed(frame, *_input, _error);
        if (!recorded) return std::nullopt;
        seconds = *recorded;
    }
    // Comes after Feed, so events replayed for this frame are recorded ahead of its end.
    if (_recorder) {
        _recorder->EndFrame(frame, seconds);
        if (!_recorder->Good() && _error.empty()) _error = _recordName + ": writing failed (" + std::strerror(errno) + ")";
    }
    return seconds;
}

} // namespace arena
