/*
 * Checks that 16-bit PCM WAV bytes are read into samples, that unusable bytes are refused with a
 * message that says why, and that clips on disk load by resource name. The parser tests build
 * their bytes in memory from a WavSpec and change one property or byte at a time. The clip tests
 * write such bytes into a temporary assets directory and go through AudioClip and Resources.
 * Resources is shared by the whole process, so their fixture resets it and changes its directory
 * around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AudioTestKit.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavReader.h"

using namespace arena;
using audiotest::WavBytes;
using audiotest::WavSpec;

namespace {

// The fixed file name matters: the rejection test looks for it in every message.
WavData Parse(const std::vector<std::byte>& b) { return ParseWav(b, "test.wav"); }

// Turns a refusal into text that can be searched. Accepted bytes give a text that matches none of
// the expected messages, so they fail the test too. Only AssetError is caught; another exception
// type reaches the test framework as a failure.
std::string ErrorOf(const std::vector<std::byte>& b) {
    try {
        Parse(b);
    } catch (const AssetError& e) {
        return e.what();
    }
    return "(accepted)";
}

} // namespace

TEST(WavReader, ReadsMonoAndStereoSixteenBitPcmPastOddSizedChunks) {
    WavSpec mono;
    mono.oddChunkBytes = 3; // padded to 4: the reader must skip the pad byte
    const WavData m = Parse(WavBytes(mono));
    EXPECT_EQ(m.Channels, 1);
    EXPECT_EQ(m.Frequency, 22050);
    EXPECT_EQ(m.Samples, mono.samples);

    WavSpec stereo;
    stereo.channels = 2;
    stereo.rate = 44100;
    // Five samples in two channels make two whole frames and one sample over, so four samples
    // remain.
    stereo.samples = {1, -1, 2, -2, 3}; // a trailing half frame is dropped
    const WavData s = Parse(WavBytes(stereo));
    EXPECT_EQ(s.Channels, 2);
    EXPECT_EQ(s.Frequency, 44100);
    EXPECT_EQ(s.Samples, (std::vector<std::int16_t>{1, -1, 2, -2}));
}

TEST(WavReader, RejectsBrokenOrUnsupportedFilesSayingWhy) {
    // The default spec holds five 16-bit samples, thus 10 data bytes. Cutting 3 bytes off the end
    // leaves the 7 that the truncation message reports.
    const std::vector<std::byte> good = WavBytes(WavSpec{});
    struct Case {
        const char* what;
        std::vector<std::byte> bytes;
        const char* message;
    };
    // Builds a file that is well formed except for the one property the callback changes, so that
    // only this property can be the reason for the refusal.
    auto with = [](auto change) {
        WavSpec w;
        change(w);
        return WavBytes(w);
    };
    std::vector<Case> cases = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"cut inside the header", std::vector<std::byte>(good.begin(), good.begin() + 10), "not a RIFF/WAVE file"},
        {"cut inside the data", std::vector<std::byte>(good.begin(), good.end() - 3),
         "truncated: data chunk declares 10 bytes, 7 present"},
        {"cut before the data chunk", std::vector<std::byte>(good.begin(), good.begin() + 36), "no data chunk"},
        {"8-bit", with([](WavSpec& w) { w.bits = 8; }), "8-bit samples"},
        {"float", with([](WavSpec& w) { w.format = 3; }), "sample format 3"},
        {"six channels", with([](WavSpec& w) { w.channels = 6; }), "channel count 6"},
        {"rate zero", with([](WavSpec& w) { w.rate = 0; }), "sample rate is zero"},
    };
    // Bytes 8 to 11 hold the form type "WAVE", and the first chunk's name starts at byte 12.
    // Changing one letter in either place leaves all sizes valid.
    auto notWave = good;
    notWave[8] = std::byte('X');
    cases.push_back({"RIFF but not WAVE", notWave, "not a RIFF/WAVE file"});
    auto noFmt = good;
    noFmt[12] = std::byte('g'); // "gmt ": an unknown chunk, skipped
    cases.push_back({"no fmt chunk", noFmt, "data chunk before the fmt chunk"});

    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.bytes);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find("test.wav"), std::string::npos) << c.what << ": the message names the file";
    }
}

class ClipAssets : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("arena_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Creates "Sounds" on the way, which the test with a broken file writes into directly.
        std::filesystem::create_directories(dir / "Sounds/Test");
        Resources::Reset();
        Resources::SetAssetsDirectory(dir);
    }
    void TearDown() override {
        Resources::Reset();
        Resources::SetAssetsDirectory(ARENA_DEFAULT_ASSETS);
        std::filesystem::remove_all(dir);
    }
    void Write(const std::string& rel, const std::vector<std::byte>& bytes) {
        // Binary mode keeps the bytes as they are on platforms that translate line ends. The
        // stream closes when the method returns, so the file is complete before a test loads it.
        std::ofstream out(dir / rel, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::filesystem::path dir;
};

TEST_F(ClipAssets, ClipsLoadByResourceNameOnceAndMissingOnesAreNull) {
    Write("Sounds/Test/Beep.wav", WavBytes(WavSpec{}));
    AudioClip* a = AudioClip::Load("Sounds/Test/Beep");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Frames(), 5u);
    EXPECT_FLOAT_EQ(a->Length(), 5.0f / 22050.0f);
    EXPECT_EQ(AudioClip::Load("Sounds/Test/Beep"), a) << "cached by Resources";
    EXPECT_EQ(AudioClip::Load("Sounds/Test/Nothing"), nullptr);
}

TEST_F(ClipAssets, RegisteredClipsLoadThroughResourcesAndBrokenOnesThrow) {
    Write("Sounds/Test/Beep.wav", WavBytes(WavSpec{}));
    auto broken = WavBytes(WavSpec{});
    // The data chunk still declares 10 bytes but only 6 remain, so the file counts as truncated.
    broken.resize(broken.size() - 4);
    Write("Sounds/Broken.wav", broken);
    // The broken file is counted as well: registration does not refuse it, and the error comes
    // only when the clip is loaded.
    EXPECT_EQ(AudioClip::RegisterAssets(), 2);
    EXPECT_NE(Resources::Load<AudioClip>("Sounds/Test/Beep"), nullptr);
    try {
        Resources::Load<AudioClip>("Sounds/Broken");
        ADD_FAILURE() << "a truncated file was accepted";
    } catch (const AssetError& e) {
        EXPECT_NE(e.File.find("Broken.wav"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("truncated"), std::string::npos) << e.what();
    }
}
