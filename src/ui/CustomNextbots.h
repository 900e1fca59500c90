#pragma once
// Nextbots the player adds: a folder ("nextbots" in the data folder, or the
// one --nextbots names) in which each nextbot is files sharing one name:
//   Bob.png          its face (PNG, at most 1024 x 1024 pixels)
//   Bob.wav/Bob.ogg  its sound loop (16-bit PCM WAV or Ogg Vorbis, mono or
//                    stereo, at most 48 kHz and 20 s; Bob.wav wins over Bob.ogg)
//   Bob.txt          optional: its name on the first line (else "Bob")
// Names follow the profile name rules (PlayerNameRules). At most 64 nextbots,
// taken in the byte order of their file names. Every file is checked before
// use; one that fails is skipped with one log line naming it and the reason.
//
// Load registers each picture and sound with Resources under
// "Custom/Nextbots/<n>/Picture" and ".../Sound", decoded again (and checked
// again) when a round first needs them; the nextbot's preset names them.
//
// Limitations: the folder is read once, at start-up; subfolders are not
// looked into; at most 1024 entries of the folder are looked at.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "config/Configuration.h"

class CustomNextbots {
public:
    static constexpr const char* kFolderName = "nextbots";
    static constexpr const char* kResourceFolder = "Custom/Nextbots/"; // the resource names' prefix
    static constexpr int kMaxNextbots = 64;
    static constexpr int kMaxFolderEntries = 1024;
    static constexpr int kMaxPictureSide = 1024;
    static constexpr int kMaxSoundSeconds = 20;
    static constexpr int kMaxSoundFrequency = 48000;
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
    static constexpr std::uintmax_t kMaxNameFileBytes = 1024;

    struct Entry {
        std::string Id;                            // the shared file name, "Bob"
        Configuration::NextbotInfoPreset Preset;   // Name, and the resource names of picture and sound
        std::filesystem::path PictureFile, SoundFile;
    };
    struct Skip {
        std::string File;   // the file's name in the folder
        std::string Reason;
    };
    struct Result {
        std::vector<Entry> Nextbots;
        std::vector<Skip> Skipped;
    };

    // Checks every file of `folder` (decoding pictures and sounds); registers
    // nothing. A missing folder gives an empty result.
    static Result Scan(const std::filesystem::path& folder);
    // Scan, one warning per skipped file, and registers the nextbots' pictures
    // and sounds; what Loaded() returns afterwards.
    static const Result& Load(const std::filesystem::path& folder);
    static const std::vector<Entry>& Loaded();
    // Forgets the loaded nextbots (their registrations stay; tests).
    static void ResetForTests();

    // The full checks a round repeats when it loads the files.
    static std::unique_ptr<arena::Asset> ReadPicture(const std::filesystem::path& file);
    static std::unique_ptr<arena::Asset> ReadSound(const std::filesystem::path& file);
};
