#pragma once
// A sound held in memory as 16-bit PCM: an asset loaded by resource name from a
// WAV file ("Sounds/Weapons/Rifle_Fire" reads <assets>/Sounds/Weapons/Rifle_Fire.wav)
// or made from samples by code.
//
// Limitations: the whole clip is decoded into memory (no streaming); stereo
// clips are played as they are, without 3D panning.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Resources.h"

namespace arena {

class AudioSystem;

class AudioClip : public Asset {
public:
    // `samples` are interleaved, `channels` (1 or 2) per frame, at `frequency` Hz.
    AudioClip(std::vector<std::int16_t> samples, int channels, int frequency);
    ~AudioClip() override;

    int Channels() const { return _channels; }
    int Frequency() const { return _frequency; }
    std::size_t Frames() const { return _samples.size() / std::size_t(_channels); }
    // Duration in seconds.
    float Length() const { return _length; }
    std::span<const std::int16_t> Samples() const { return _samples; }

    // Reads a WAV file; throws AssetError when it is missing or broken.
    static std::unique_ptr<AudioClip> FromWavFile(const std::filesystem::path& file);

    // The clip under a resource name, through the Resources cache: the name
    // "Sounds/X" maps to <assets>/Sounds/X.wav. nullptr when no such file
    // exists; a broken file throws AssetError. A loader registered under the
    // name before (a clip from another folder) is used instead.
    static AudioClip* Load(const std::string& path);
    // Registers a Resources loader for every .wav file under <assets>/Sounds, so
    // that Resources::Load<AudioClip>("Sounds/...") and LoadAsync find them.
    // Returns the number of files registered.
    static int RegisterAssets();
    // The loader Load and RegisterAssets register.
    static std::unique_ptr<Asset> LoadWavAsset(const std::filesystem::path& assetsDir, const std::string& path);

private:
    friend class AudioSystem;
    std::vector<std::int16_t> _samples;
    int _channels;
    int _frequency;
    float _length;
    // Number of audio systems holding an output copy of the clip.
    mutable int _uploads = 0;
};

} // namespace arena
