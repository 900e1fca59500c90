/*
 * Stands in for a real output: it reports the requested number of voices and hands out buffer ids,
 * while the playback calls do nothing, so callers need no special case.
 */
#include "platform/audio/detail/AudioBackend.h"

namespace arena::detail {

namespace {

class SilentBackend final : public AudioBackend {
public:
    explicit SilentBackend(int voices) : _voices(voices) {}
    std::string Name() const override { return "silent"; }
    bool IsSilent() const override { return true; }
    int VoiceCount() const override { return _voices; }
    // Counts up from 1, since 0 would tell the caller that the clip could not be uploaded.
    std::uint32_t CreateBuffer(const AudioClip&) override { return ++_lastBuffer; }
    void DeleteBuffer(std::uint32_t) override {}
    void StartVoice(int, std::uint32_t, bool, float) override {}
    void StopVoice(int) override {}
    void UpdateVoice(int, float, float, float, const float[3]) override {}
    void SetMasterGain(float) override {}

private:
    int _voices;
    std::uint32_t _lastBuffer = 0;
};

} // namespace

std::unique_ptr<AudioBackend> MakeSilentBackend(int voices) { return std::make_unique<SilentBackend>(voices); }

} // namespace arena::detail
