/*
 * Turns WAV files under the assets directory into clips served by Resources: a name gets the
 * shared loader either on its first request or from a bulk folder scan, and the samples are
 * decoded when that loader runs.
 */
#include "platform/audio/AudioClip.h"

#include <system_error>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/WavReader.h"

namespace arena {

AudioClip::AudioClip(std::vector<std::int16_t> samples, int channels, int frequency)
    : _samples(std::move(samples)), _channels(channels < 2 ? 1 : 2), _frequency(frequency > 0 ? frequency : 1) {
    // Drops a trailing partial frame, so 7 stereo samples become 6 and Frames() counts 3 whole
    // ones.
    _samples.resize(_samples.size() - _samples.size() % std::size_t(_channels));
    _length = float(double(Frames()) / double(_frequency));
}

AudioClip::~AudioClip() {
    if (_uploads > 0) AudioSystem::ForgetClip(*this);
}

std::unique_ptr<AudioClip> AudioClip::FromWavFile(const std::filesystem::path& file) {
    WavData wav = ReadWavFile(file);
    return std::make_unique<AudioClip>(std::move(wav.Samples), wav.Channels, wav.Frequency);
}

std::unique_ptr<Asset> AudioClip::LoadWavAsset(const std::filesystem::path& assetsDir, const std::string& path) {
    const std::filesystem::path file = assetsDir / (path + ".wav");
    std::error_code ec;
    // The error_code overload turns a failed check into nullptr rather than a filesystem
    // exception; errors from reading an existing file still propagate.
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    return FromWavFile(file);
}

AudioClip* AudioClip::Load(const std::string& path) {
    if (!Resources::IsLoaded(path) && !Resources::HasLoader(path)) Resources::RegisterLoader(path, &AudioClip::LoadWavAsset);
    return Resources::Load<AudioClip>(path);
}

int AudioClip::RegisterAssets() {
    const std::filesystem::path root = Resources::AssetsDirectory();
    const std::filesystem::path sounds = root / "Sounds";
    std::error_code ec;
    if (!std::filesystem::is_directory(sounds, ec)) return 0;
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sounds, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".wav") continue;
        std::filesystem::path rel = entry.path().lexically_relative(root);
        // LoadWavAsset appends ".wav" itself, so the extension must go: Sounds/A/B.wav registers
        // as "Sounds/A/B", with forward slashes on every platform.
        rel.replace_extension();
        Resources::RegisterLoader(rel.generic_string(), &AudioClip::LoadWavAsset);
        ++count;
    }
    return count;
}

} // namespace arena
