// The player's own nextbots: the folder's checks, the lineup a level reads,
// the menu page's switches and their keeping in the store.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <stb_image_write.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include "ai/Nextbot.h"
#include "match/Interface.h"
#include "match/Level.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/PictureRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Toggle.h"
#include "platform/window/HeadlessGl.h"
#include "support/GameWorld.h"
#include "ui/CustomNextbots.h"
#include "ui/MenuWindow.h"
#include "ui/NextbotSwitches.h"
#include "ui/NextbotsWindow.h"

namespace {

namespace fs = std::filesystem;

// An RGBA PNG of one colour; `claimW`/`claimH` (when given) are written into
// the header in place of the true size.
std::string Png(int w, int h, std::uint32_t claimW = 0, std::uint32_t claimH = 0) {
    // Four bytes per pixel, all 0xC0, so the picture is evenly coloured and half transparent at
    // any size.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0xC0);
    std::string out;
    // stb hands the encoded bytes to this callback; the context pointer is the output string, and
    // appending works however many pieces arrive.
    stbi_write_png_to_func([](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
                           &out, w, h, 4, pixels.data(), w * 4);
    // A PNG starts with an 8-byte signature, then the header chunk's length and type, so the width
    // sits at byte 16 and the height at byte 20, most significant byte first. 100000 becomes 00 01
    // 86 A0. A zero claimW skips the loop, so claimH has no effect alone. The chunk's checksum is
    // left as it was written.
    for (int i = 0; claimW && i < 4; ++i) {
        out[16 + i] = static_cast<char>((claimW >> (24 - 8 * i)) & 0xFF);
        out[20 + i] = static_cast<char>((claimH >> (24 - 8 * i)) & 0xFF);
    }
    return out;
}

// Builds a mono PCM WAV in memory, field by field. The rate, length and bit depth are written as
// given, without checks, so that tests can ask for files the scan has to refuse.
std::string Wav(int frequency, double seconds, int bits = 16) {
    // The product is cut to whole frames: 22050 Hz for 0.5 s gives 11025. Zero seconds gives a
    // well-formed header with an empty data chunk.
    const std::uint32_t frames = static_cast<std::uint32_t>(frequency * seconds);
    const std::uint32_t bytes = frames * static_cast<std::uint32_t>(bits / 8);
    // Appends the low n bytes of v, least significant first, as RIFF wants its numbers.
    auto le = [](std::string& s, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    std::string s = "RIFF";
    // The RIFF size counts everything after itself: 4 bytes of "WAVE", 24 of the format chunk and
    // 8 of the data chunk's header make 36, plus the samples.
    le(s, 36 + bytes, 4);
    s += "WAVEfmt ";
    le(s, 16, 4);
    // Format 1 is plain PCM, and the next field is one channel. With one channel the byte rate and
    // the frame size below need no channel factor.
    le(s, 1, 2);
    le(s, 1, 2);
    le(s, static_cast<std::uint32_t>(frequency), 4);
    le(s, static_cast<std::uint32_t>(frequency * bits / 8), 4);
    le(s, static_cast<std::uint32_t>(bits / 8), 2);
    le(s, static_cast<std::uint32_t>(bits), 2);
    s += "data";
    le(s, bytes, 4);
    // A quiet sine between -6000 and 6000, which fits 16 bits. A negative sample wraps to unsigned
    // and its low two bytes are still the right two's complement value. At 8 bits just the low
    // byte is kept, which is enough for a file that is to be refused.
    for (std::uint32_t i = 0; i < frames; ++i) le(s, static_cast<std::uint32_t>(std::lround(6000 * std::sin(i * 0.05))), bits / 8);
    return s;
}

// A scratch directory named after the process id, so test processes running side by side do not
// share one. Tests that also need a GameWorld declare the Folder first: locals are destroyed in
// reverse order, so the files outlast the world that loaded them.
class Folder {
public:
    Folder() : _dir(fs::temp_directory_path() / ("arena-nextbots-" + std::to_string(::getpid()))) {
        // Clears what an aborted run with the same process id may have left; a stray file would
        // change the scan's results.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    ~Folder() {
        fs::remove_all(_dir);
        // The loaded nextbots are state shared by the whole process, so they are reset along with
        // the files they came from.
        CustomNextbots::ResetForTests();
    }
    // The temporary stream closes at the end of the statement, so the bytes are on disk when the
    // call returns.
    void Write(const std::string& name, const std::string& bytes) const { std::ofstream(_dir / name, std::ios::binary) << bytes; }
    // A valid nextbot: a 64 x 48 picture and a 0.5 s sound.
    void Valid(const std::string& id) const {
        Write(id + ".png", Png(64, 48));
        Write(id + ".wav", Wav(22050, 0.5));
    }
    const fs::path& Path() const { return _dir; }

private:
    fs::path _dir;
};

// Puts two good nextbots among many bad files and scans once. Most bad files get a sound partner
// under the same id, so that the line reported is about the file's own fault and not about a
// missing picture or sound; Alone and Mute are left without one on purpose.
TEST(CustomNextbots, BrokenOversizedAndHostileFilesAreSkippedWithOneLineEach) {
    Folder folder;
    folder.Valid("Good");
    folder.Write("Good.txt", "Mr Good\r\nthe second line is ignored\n");
    // file written, the reason expected in its line
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"Wide.png", "1025x4 pixels"},
        {"Claims.png", "100000x100000 pixels"}, // only the header says so: nothing that size is decoded
        {"Text.png", "not a PNG file"},
        {"Cut.png", "does not decode"},
        {"Fast.wav", "96000 Hz"},
        {"Long.wav", "longer than 20 s"},
        {"Bits.wav", "8-bit"},
        {"Empty.wav", "no samples"},
        {"Noise.ogg", "not an Ogg Vorbis stream"},
        {"Named.txt", "At most 16 characters"},
        {"Odd.txt", "could not be read"},
        {"Alone.png", "no sound"},
        {"Mute.wav", "no picture"},
        {"notes.md", "not a nextbot file"},
        {"Folder.png", "not a regular file"},
        {"Pipe.wav", "not a regular file"},
        {"Big.wav", "more than 16777216"},
        {"TooLong Name For A Row.png", "At most 16 characters"},
        {"Bad\xFF\x01.png", "not plain text"},
        {"LongOgg.ogg", "longer than 20 s"},
        {"Crash.ogg", "the Vorbis decoder"}, // a stream that makes stb_vorbis write out of bounds
    };
    fs::copy_file(fs::path(ARENA_NEXTBOT_SAMPLES) / "Crash.ogg", folder.Path() / "Crash.ogg");
    folder.Write("Crash.png", Png(4, 4));
    fs::copy_file(fs::path(ARENA_NEXTBOT_SAMPLES) / "Long.ogg", folder.Path() / "LongOgg.ogg");
    folder.Write("LongOgg.png", Png(4, 4));
    // An Ogg Vorbis loop (0.5 s of stereo at 22.05 kHz, made with oggenc) is taken.
    fs::copy_file(fs::path(ARENA_NEXTBOT_SAMPLES) / "Tone.ogg", folder.Path() / "Tone.ogg");
    folder.Write("Tone.png", Png(4, 4));
    // 0xFF cannot occur in UTF-8 and 0x01 is a control character. There is no sound for this id,
    // yet the expected reason is the name, so the name has to be judged before the pairing.
    folder.Write("Bad\xFF\x01.png", Png(4, 4));
    folder.Write("Wide.png", Png(1025, 4));
    folder.Write("Wide.wav", Wav(8000, 0.1));
    folder.Write("Claims.png", Png(4, 4, 100000, 100000));
    folder.Write("Claims.wav", Wav(8000, 0.1));
    folder.Write("Text.png", "hello");
    folder.Write("Text.wav", Wav(8000, 0.1));
    // The signature and header chunk take the first 33 bytes, so the size still reads as 64 x 64
    // and the failure comes from the truncated pixel data.
    folder.Write("Cut.png", Png(64, 64).substr(0, 60));
    folder.Write("Cut.wav", Wav(8000, 0.1));
    folder.Write("Fast.png", Png(4, 4));
    folder.Write("Fast.wav", Wav(96000, 0.1));
    folder.Write("Long.png", Png(4, 4));
    // 82000 frames of two bytes, about 160 KB: over the length limit while far under the file size
    // limit, so the two checks are told apart.
    folder.Write("Long.wav", Wav(4000, 20.5));
    folder.Write("Bits.png", Png(4, 4));
    folder.Write("Bits.wav", Wav(8000, 0.1, 8));
    folder.Write("Empty.png", Png(4, 4));
    folder.Write("Empty.wav", Wav(8000, 0));
    folder.Write("Noise.png", Png(4, 4));
    // Starts with the marker of a real Ogg page and goes on with junk, so a check of the first
    // four bytes would not be enough.
    folder.Write("Noise.ogg", std::string("OggS") + std::string(200, '\x7F'));
    folder.Valid("Named");
    // The picture and sound are valid here; the name file alone makes the whole nextbot drop out,
    // as the count of two below confirms.
    folder.Write("Named.txt", "a name far too long for a leaderboard row");
    folder.Valid("Odd");
    // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is not a continuation byte, so the text is
    // malformed.
    folder.Write("Odd.txt", "\xC3\x28");
    folder.Write("Alone.png", Png(4, 4));
    folder.Write("Mute.wav", Wav(8000, 0.1));
    folder.Write("notes.md", "x");
    fs::create_directory(folder.Path() / "Folder.png");
    folder.Write("Folder.wav", Wav(8000, 0.1));
    // Opening a pipe for reading blocks until somebody writes to it, so the scan has to look at
    // the file's type before opening it or this test would hang.
    ASSERT_EQ(::mkfifo((folder.Path() / "Pipe.wav").c_str(), 0600), 0);
    folder.Write("Pipe.png", Png(4, 4));
    folder.Write("Big.png", Png(4, 4));
    folder.Write("Big.wav", "");
    // Extends the empty file to one byte past the limit without building 16 MiB in memory.
    fs::resize_file(folder.Path() / "Big.wav", CustomNextbots::kMaxFileBytes + 1);
    // No name file here, so the id serves as the name, and its 22 characters exceed the 16
    // allowed.
    folder.Valid("TooLong Name For A Row");

    const CustomNextbots::Result result = CustomNextbots::Scan(folder.Path());
    ASSERT_EQ(result.Nextbots.size(), 2u);
    EXPECT_EQ(result.Nextbots[0].Preset.Name, "Mr Good") << "the name file's first line, without its line end";
    EXPECT_EQ(result.Nextbots[1].Preset.Name, "Tone");
    const auto tone = CustomNextbots::ReadSound(result.Nextbots[1].SoundFile);
    // ReadSound's result is looked at as an AudioClip to reach its format; the cast gives null for
    // any other type, which the assertion catches before the clip is used.
    const auto* clip = dynamic_cast<const arena::AudioClip*>(tone.get());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_NEAR(clip->Length(), 0.5f, 0.01f);
    for (const auto& [file, reason] : bad) {
        SCOPED_TRACE(file);
        // Counts the lines for this file, so a file reported twice fails just as one not reported
        // does.
        int lines = 0;
        for (const CustomNextbots::Skip& s : result.Skipped)
            if (s.File == file) {
                ++lines;
                EXPECT_NE(s.Reason.find(reason), std::string::npos) << s.Reason;
            }
        EXPECT_EQ(lines, 1);
    }
    // Only failing files get a line: the good sound beside a bad picture does not.
    for (const CustomNextbots::Skip& s : result.Skipped) EXPECT_NE(s.File, "Wide.wav") << s.Reason;
}

TEST(CustomNextbots, AtMost64AreTaken) {
    Folder folder;
    // The numbers are padded to two digits so that name order is number order: Bot09 comes before
    // Bot10, and the cut after 64 falls between Bot63 and Bot64.
    for (int i = 0; i < 66; ++i) folder.Valid("Bot" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    const CustomNextbots::Result result = CustomNextbots::Scan(folder.Path());
    ASSERT_EQ(result.Nextbots.size(), 64u);
    EXPECT_EQ(result.Nextbots.back().Id, "Bot63");
    ASSERT_EQ(result.Skipped.size(), 4u) << "two files each of Bot64 and Bot65";
    EXPECT_NE(result.Skipped[0].Reason.find("more than 64 nextbots"), std::string::npos);
}

// Follows one custom nextbot from the folder into a level and on to a texture, then switches it
// off and checks that the next level has the built-in one again.
TEST(CustomNextbots, ASwitchedOnOneTakesTheSwitchedOffPlaceWithItsPictureAndSound) {
    Folder folder;
    folder.Valid("Greenie");
    GameWorld world;
    CustomNextbots::Load(folder.Path());
    const auto& builtIns = Configuration::Data().BuiltInNextbots();
    // Set before the level is loaded, because a change of switches shows in the next level built.
    NextbotSwitches::SetOn(NextbotSwitches::BuiltInKey(builtIns[3]), false);

    Level* level = world.Load(Configuration::MapType::BigCity, Configuration::PlayerType::Human);
    ASSERT_NE(level, nullptr);
    // Still 25: the custom one replaces a record and does not add one.
    ASSERT_EQ(level->Nextbots().size(), 25u);
    const std::string& preview = CustomNextbots::Loaded()[0].Preset.Preview;
    int custom = 0;
    // The picture path tells the nextbots apart, since the custom one's preview differs from the
    // built-in ones.
    for (const auto& ref : level->Nextbots()) {
        const Nextbot* n = ref.Get();
        const auto* picture = n->PreviewRoot()->GetComponentInChildren<arena::PictureRenderer>(true);
        if (picture->Picture() != preview) {
            EXPECT_NE(picture->Picture(), builtIns[3].Preview) << "the switched-off one is gone";
            continue;
        }
        ++custom;
        EXPECT_EQ(n->Id(), 3) << "in the place of the switched-off one";
        const arena::AudioClip* clip = n->Audio()->Clip();
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Frequency(), 22050);
        // 22050 Hz for 0.5 s, the sound Folder::Valid wrote, so the clip is the custom file and
        // not a fallback.
        EXPECT_EQ(clip->Frames(), 11025u);
    }
    EXPECT_EQ(custom, 1);

    // Its picture reaches the GPU as itself, not as the missing-file placeholder.
    arena::HeadlessGl gl(16, 16);
    arena::TextureCache cache;
    const arena::TextureInfo& info = cache.Get(cache.Acquire(preview));
    EXPECT_FALSE(info.placeholder);
    EXPECT_EQ(info.width, 64);
    EXPECT_EQ(info.height, 48);
    // Done while gl is still alive, as the textures belong to its context.
    cache.Release();

    // Switched off again, the authored one is back in the next level.
    NextbotSwitches::SetOn(NextbotSwitches::CustomKey(CustomNextbots::Loaded()[0]), false);
    NextbotSwitches::SetOn(NextbotSwitches::BuiltInKey(builtIns[3]), true);
    level = world.Load(Configuration::MapType::BigCity, Configuration::PlayerType::Human);
    world.Frames(1);
    // Taken from the world again after the frame, so that the check below looks at the level that
    // is current then.
    level = world.CurrentLevel();
    EXPECT_EQ(level->Nextbots()[3]->PreviewRoot()->GetComponentInChildren<arena::PictureRenderer>(true)->Picture(), builtIns[3].Preview);
}

// Tests the lineup on made-up records, without a level. Switched-on custom entries fill the places
// of switched-off built-ins in order, and those left without a place go to the end. Since no
// GameWorld is made here, the test opens, closes and deletes its own store.
TEST(NextbotSwitches, TheLineupKeeps25RecordsWhateverIsSwitched) {
    const fs::path dir = fs::temp_directory_path() / ("arena-lineup-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // The directory was just removed, so nothing is stored yet, and a switch with no stored value
    // counts as on.
    arena::OpenPlayerPrefs(dir);
    std::vector<Configuration::NextbotInfoPreset> builtIns;
    for (int i = 0; i < 25; ++i) {
        const std::string n = std::to_string(i);
        builtIns.push_back({std::string("B").append(n), std::string("P").append(n), std::string("S").append(n)});
    }
    std::vector<CustomNextbots::Entry> customs;
    // Just the id and the preset are filled in; the two remaining fields stay empty.
    for (int i = 0; i < 3; ++i) customs.push_back({std::string("C").append(std::to_string(i)), {std::string("Custom").append(std::to_string(i)), "CP", "CS"}, {}, {}});
    using Names = std::vector<std::string>;
    // Builds the lineup anew at each call, so it reflects the switches as they stand at that
    // moment.
    auto names = [&] { // the first seven, the part that changes below
        Names out;
        for (const auto& p : NextbotSwitches::Lineup(builtIns, customs))
            if (out.size() < 7) out.push_back(p.Name);
        return out;
    };
    EXPECT_EQ(names(), (Names{"B0", "B1", "B2", "B3", "B4", "B5", "B6"})) << "every custom one waits at the end";
    // 25 built-ins with nothing switched off leave no free place, so the 3 custom ones are added
    // after them.
    EXPECT_EQ(NextbotSwitches::Lineup(builtIns, customs).size(), 28u);
    NextbotSwitches::SetOn(NextbotSwitches::BuiltInKey(builtIns[2]), false);
    NextbotSwitches::SetOn(NextbotSwitches::BuiltInKey(builtIns[5]), false);
    NextbotSwitches::SetOn(NextbotSwitches::CustomKey(customs[0]), false);
    // B2 and B5 are off and Custom0 is off too, so Custom1 takes place 2 and Custom2 takes place
    // 5. That is 23 built-ins and 2 custom ones, again 25.
    EXPECT_EQ(names(), (Names{"B0", "B1", "Custom1", "B3", "B4", "Custom2", "B6"})) << "switched-on custom ones in the places, in folder order";
    // More switched off than custom ones on (a store edited by hand): the switched-off ones play after all.
    for (int i = 0; i < 25; ++i) NextbotSwitches::SetOn(NextbotSwitches::BuiltInKey(builtIns[static_cast<std::size_t>(i)]), false);
    const auto lineup = NextbotSwitches::Lineup(builtIns, customs);
    // With every built-in off, the two custom ones take the places of B0 and B1, and B2 to B24
    // keep theirs: 2 + 23 = 25.
    ASSERT_EQ(lineup.size(), 25u);
    EXPECT_EQ(lineup[0].Name, "Custom1");
    EXPECT_EQ(lineup[1].Name, "Custom2");
    EXPECT_EQ(lineup[2].Name, "B2");
    // Closed before its directory is deleted.
    arena::ClosePlayerPrefs();
    fs::remove_all(dir);
}

TEST(NextbotsWindow, RefusesFewerThan25OnAndTheSwitchesSurviveARestart) {
    Folder folder;
    folder.Valid("Greenie");
    GameWorld world;
    CustomNextbots::Load(folder.Path());
    // The page is not reached through Windows() here: the search climbs from the menu's object to
    // its parent and looks through everything below that.
    auto* page = Interface::Windows().Menu->Owner()->GetTransform().Parent()->Owner()->GetComponentInChildren<NextbotsWindow>(true);
    ASSERT_NE(page, nullptr);
    page->Show();
    // 25 built-in rows and then the custom one, which is therefore row 25.
    ASSERT_EQ(page->RowCount(), 26);
    EXPECT_EQ(page->RowName(25), "Greenie");
    EXPECT_NE(page->StatusText().find("26 on, 25 play"), std::string::npos) << page->StatusText();

    // Two built-ins off: 24 would be left, so the second is refused, by the
    // call and by a tap on the row's switch alike.
    EXPECT_TRUE(page->SetSwitch(0, false));
    EXPECT_FALSE(page->SetSwitch(1, false));
    EXPECT_TRUE(page->RowOn(1));
    EXPECT_NE(page->StatusText().find("At least 25"), std::string::npos) << page->StatusText();
    std::vector<arena::Toggle*> toggles;
    page->Owner()->GetComponentsInChildren(toggles, true);
    ASSERT_EQ(toggles.size(), 26u);
    // Goes through the widget, as a tap would, and not through SetSwitch. Row 0 is already off, so
    // turning this one off would also leave 24.
    toggles[25]->SetIsOn(false);
    EXPECT_TRUE(toggles[25]->IsOn()) << "the switch springs back";
    EXPECT_TRUE(page->RowOn(25));
    // Has to come before the next call: it brings the count back to 26, which leaves room to
    // switch off the custom row.
    EXPECT_TRUE(page->SetSwitch(0, true));
    EXPECT_TRUE(page->SetSwitch(25, false));

    // A restart: the store is closed and opened again from its file.
    const fs::path dir = arena::PlayerPrefs().File().parent_path();
    // The directory was read from the open store just above, because this call closes it.
    arena::ClosePlayerPrefs();
    arena::OpenPlayerPrefs(dir);
    EXPECT_TRUE(page->RowOn(0));
    EXPECT_FALSE(page->RowOn(25));
    // The fallback is 1, so a result of 0 proves the value was written and read back, and is not
    // just missing.
    EXPECT_EQ(arena::PlayerPrefs().GetInt(NextbotSwitches::CustomKey(CustomNextbots::Loaded()[0]), 1), 0);
}

} // namespace
