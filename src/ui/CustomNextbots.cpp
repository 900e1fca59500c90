/*
 * Turns a folder of loose files into nextbot entries and hooks their pictures and sounds into the
 * resource system. Scan groups the files by shared name, decodes each picture and sound just to
 * prove that it loads, and reports what it rejects with a reason. Load runs Scan, logs the skips
 * and registers loaders holding the file paths, so ReadPicture and ReadSound decode the same files
 * again on demand. The helpers signal a bad file by throwing AssetError, which Scan turns into a
 * skip.
 */
#include "ui/CustomNextbots.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <system_error>

#include "platform/audio/AudioClip.h"
#include "platform/audio/VorbisReader.h"
#include "platform/audio/WavReader.h"
#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/render/PngPicture.h"
#include "ui/PlayerNameRules.h"

namespace fs = std::filesystem;

namespace {

// The result of the last Load. Load and Loaded hand out references into it, so a later Load or
// ResetForTests changes what earlier callers still hold.
CustomNextbots::Result g_loaded;

// Changes ASCII letters only, whatever the locale; the bytes of multi-byte UTF-8 characters pass
// through untouched.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string FileName(const fs::path& file) { return file.filename().string(); }

// The reason of an AssetError thrown with the file as its source.
std::string Reason(const arena::AssetError& e) {
    // The log line names the file already, so a leading file name is cut: "Bob.wav: no samples"
    // becomes "no samples". A message that starts otherwise is returned whole.
    const std::string what = e.what();
    const std::string prefix = arena::PrintableText(e.File) + ": ";
    return what.compare(0, prefix.size(), prefix) == 0 ? what.substr(prefix.size()) : what;
}

// The file's bytes, at most `limit` of them; throws AssetError when it is
// not a regular file, cannot be read or is larger.
std::vector<std::byte> ReadLimited(const fs::path& file, std::uintmax_t limit) {
    // The error_code overloads do not throw filesystem_error, so these failures reach the callers
    // as the AssetError they catch.
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) throw arena::AssetError(FileName(file), "", "not a regular file");
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) throw arena::AssetError(FileName(file), "", "cannot read its size");
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > limit) throw arena::AssetError(FileName(file), "", std::to_string(size) + " bytes, more than " + std::to_string(limit));
    std::ifstream in(file, std::ios::binary);
    if (!in) throw arena::AssetError(FileName(file), "", "cannot open the file");
    std::vector<std::byte> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // If the file shrank after its size was taken, the buffer is cut to the bytes really read, so
    // no zero padding reaches a parser.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::unique_ptr<arena::PngPicture> DecodePicture(const fs::path& file) {
    return arena::PngPicture::Decode(ReadLimited(file, CustomNextbots::kMaxFileBytes), FileName(file), CustomNextbots::kMaxPictureSide);
}

std::unique_ptr<arena::AudioClip> DecodeSound(const fs::path& file) {
    const std::string name = FileName(file);
    const std::vector<std::byte> bytes = ReadLimited(file, CustomNextbots::kMaxFileBytes);
    // 20 s at 48000 Hz is 960000 frames, the cap while decoding Ogg. A file with a lower rate can
    // stay under it and still be too long, hence the second length check below.
    constexpr std::size_t kMaxFrames = std::size_t(CustomNextbots::kMaxSoundSeconds) * CustomNextbots::kMaxSoundFrequency;
    arena::WavData pcm = Lower(file.extension().string()) == ".ogg" ? arena::ParseOggVorbisIsolated(bytes, name, kMaxFrames)
                                                                    : arena::ParseWav(bytes, name);
    if (pcm.Frequency > CustomNextbots::kMaxSoundFrequency)
        throw arena::AssetError(name, "", std::to_string(pcm.Frequency) + " Hz, more than " + std::to_string(CustomNextbots::kMaxSoundFrequency));
    // Samples counts the values of all channels together: 88200 stereo samples are 44100 frames.
    const std::size_t frames = pcm.Samples.size() / std::size_t(pcm.Channels);
    if (frames == 0) throw arena::AssetError(name, "", "no samples");
    // Measured at the file's own rate: at 22050 Hz the limit is 441000 frames. Exactly 20 s
    // passes; one frame more is refused.
    if (frames > std::size_t(CustomNextbots::kMaxSoundSeconds) * std::size_t(pcm.Frequency))
        throw arena::AssetError(name, "", "longer than " + std::to_string(CustomNextbots::kMaxSoundSeconds) + " s");
    return std::make_unique<arena::AudioClip>(std::move(pcm.Samples), pcm.Channels, pcm.Frequency);
}

// The first line of the name file, without a line end.
std::string ReadName(const fs::path& file) {
    const std::vector<std::byte> bytes = ReadLimited(file, CustomNextbots::kMaxNameFileBytes);
    std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3); // a byte-order mark some editors write
    // Without a line end, find gives npos and the whole text is kept. An empty file gives an empty
    // name, which Scan then puts to the name rules.
    text = text.substr(0, text.find('\n'));
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return text;
}

// The files found for one shared name; an empty path means that kind was not found.
struct Files {
    fs::path png, wav, ogg, txt;
};

} // namespace

// Lets AssetError pass to the caller, whereas ReadSound catches it and returns null.
std::unique_ptr<arena::Asset> CustomNextbots::ReadPicture(const fs::path& file) { return DecodePicture(file); }

std::unique_ptr<arena::Asset> CustomNextbots::ReadSound(const fs::path& file) {
    try {
        return DecodeSound(file);
    } catch (const arena::AssetError& e) {
        // A round goes on without the sound rather than stopping.
        arena::Log::Warn("nextbots: {} no longer loads: {}", arena::PrintableText(FileName(file)), Reason(e));
        return nullptr;
    }
}

CustomNextbots::Result CustomNextbots::Scan(const fs::path& folder) {
    Result result;
    std::error_code ec;
    if (!fs::exists(folder, ec)) return result;
    if (!fs::is_directory(folder, ec)) {
        result.Skipped.push_back({folder.string(), "not a folder"});
        return result;
    }
    auto skip = [&result](const fs::path& file, std::string reason) { result.Skipped.push_back({FileName(file), std::move(reason)}); };

    // The map's sorted order decides the numbering and which nextbots fall past the limit, so
    // neither follows the order in which the directory lists its entries.
    std::map<std::string, Files> byName;
    int seen = 0;
    // A failed step puts its error in ec and ends the loop. It is reported below, and the entries
    // gathered until then are still used.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        if (++seen > kMaxFolderEntries) {
            skip(file, "more than " + std::to_string(kMaxFolderEntries) + " files in the folder; the rest are not looked at");
            break;
        }
        // Kept apart from ec, which the loop condition tests, so one unreadable entry does not end
        // the whole scan.
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) {
            skip(file, "not a regular file");
            continue;
        }
        const std::string fileName = FileName(file);
        if (!arena::IsValidUtf8(fileName) || arena::PrintableText(fileName) != fileName) {
            skip(file, "the file name is not plain text (broken UTF-8 or control characters)");
            continue;
        }
        const std::string extension = Lower(file.extension().string());
        // The name is matched with its case, so bob.wav does not join Bob.png; only the extension
        // ignores case. A foreign file such as Bob.jpg can leave an empty group here, which the
        // next loop passes over.
        Files& files = byName[file.stem().string()];
        fs::path* slot = extension == ".png" ? &files.png : extension == ".wav" ? &files.wav : extension == ".ogg" ? &files.ogg
                       : extension == ".txt" ? &files.txt : nullptr;
        if (!slot) {
            skip(file, "not a nextbot file (.png, .wav, .ogg or .txt)");
            continue;
        }
        if (!slot->empty()) { // Bob.PNG beside Bob.png
            skip(file, "a second " + extension + " file for '" + file.stem().string() + "'");
            continue;
        }
        *slot = file;
    }
    if (ec) result.Skipped.push_back({folder.string(), "cannot be read: " + ec.message()});

    for (auto& [id, files] : byName) {
        if (files.png.empty() && files.wav.empty() && files.ogg.empty() && files.txt.empty()) continue;
        std::vector<fs::path> all;
        for (const fs::path* f : {&files.png, &files.wav, &files.ogg, &files.txt})
            if (!f->empty()) all.push_back(*f);
        // Only accepted nextbots count, so a rejected group does not use up a place.
        if (static_cast<int>(result.Nextbots.size()) >= kMaxNextbots) {
            for (const fs::path& f : all) skip(f, "more than " + std::to_string(kMaxNextbots) + " nextbots");
            continue;
        }
        if (!files.wav.empty() && !files.ogg.empty()) {
            skip(files.ogg, FileName(files.wav) + " is used");
            files.ogg.clear();
        }
        const fs::path sound = !files.wav.empty() ? files.wav : files.ogg;
        if (files.png.empty() || sound.empty()) {
            const std::string missing = files.png.empty() ? "no picture " + id + ".png" : "no sound " + id + ".wav or " + id + ".ogg";
            for (const fs::path& f : all) skip(f, missing);
            continue;
        }
        bool ok = true;
        // The decoded picture is dropped at once. A failure only clears ok, so the sound and the
        // name file are still tried and one scan reports the faults of all three.
        try {
            DecodePicture(files.png);
        } catch (const arena::AssetError& e) {
            skip(files.png, Reason(e));
            ok = false;
        }
        try {
            DecodeSound(sound);
        } catch (const arena::AssetError& e) {
            skip(sound, Reason(e));
            ok = false;
        }
        // nameSource is the file to blame for a bad name: the text file if there is one, else the
        // picture whose file name supplied it.
        std::string name = id;
        fs::path nameSource = files.png;
        if (!files.txt.empty()) {
            nameSource = files.txt;
            try {
                name = ReadName(files.txt);
            } catch (const arena::AssetError& e) {
                skip(files.txt, Reason(e));
                ok = false;
            }
        }
        if (ok)
            if (const PlayerNameRules::Problem problem = PlayerNameRules::Check(name); problem != PlayerNameRules::Problem::None) {
                skip(nameSource, "the name '" + arena::PrintableText(name) + "': " + std::string(PlayerNameRules::Hint(problem)));
                ok = false;
            }
        if (!ok) continue;
        // The number is the index the entry is about to get, so skipped groups leave no gaps: the
        // first accepted one gets "Custom/Nextbots/0/".
        const std::string base = kResourceFolder + std::to_string(result.Nextbots.size()) + "/";
        result.Nextbots.push_back({id, {name, base + "Picture", base + "Sound"}, files.png, sound});
    }
    return result;
}

const CustomNextbots::Result& CustomNextbots::Load(const fs::path& folder) {
    g_loaded = Scan(folder);
    for (const Skip& s : g_loaded.Skipped)
        arena::Log::Warn("nextbots: skipped {}: {}", arena::PrintableText(s.File), arena::PrintableText(s.Reason));
    for (const Entry& e : g_loaded.Nextbots) {
        // The loaders may run long after this loop, when g_loaded may have been replaced, so they
        // capture copies of the paths.
        const fs::path picture = e.PictureFile, sound = e.SoundFile;
        // The names hold only a number, so a second Load can give the same name to another
        // nextbot; what was loaded under it is dropped before the new loader is registered.
        arena::Resources::Unload(e.Preset.Preview);
        arena::Resources::Unload(e.Preset.Sound);
        arena::Resources::RegisterLoader(e.Preset.Preview, [picture](const fs::path&, const std::string&) { return ReadPicture(picture); });
        arena::Resources::RegisterLoader(e.Preset.Sound, [sound](const fs::path&, const std::string&) { return ReadSound(sound); });
    }
    if (!g_loaded.Nextbots.empty())
        arena::Log::Info("nextbots: {} of your own from {}", g_loaded.Nextbots.size(), arena::PrintableText(folder.string()));
    return g_loaded;
}

const std::vector<CustomNextbots::Entry>& CustomNextbots::Loaded() { return g_loaded.Nextbots; }

void CustomNextbots::ResetForTests() { g_loaded = {}; }
