// Runs the generator into a scratch folder and checks what the game will load.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/audio/WavReader.h"

namespace fs = std::filesystem;

namespace {

// Names the game's code asks for directly (not through Configuration.json).
const char* const kFixedPictures[] = {
    "Textures/Weapons/Rifle", "Textures/Weapons/SniperRifle", "Textures/Weapons/RocketLauncher",
    "Textures/Weapons/GrenadeLauncher", "Textures/Interface/Coin", "Textures/Interface/Attack",
    "Textures/Interface/Aim", "Textures/Interface/Jump", "Textures/Interface/ShortJump", "Textures/Interface/Run",
    "Textures/Interface/Ammo", "Textures/Interface/Ring", "Textures/Interface/Lock", "Textures/Interface/Gear",
    "Textures/Interface/Person", "Textures/Interface/Hand",
    "Textures/Interface/StickBase", "Textures/Interface/StickKnob",
};
// The ambience entries end in map types, the same names the loop test builds from the
// configuration.
const char* const kFixedSounds[] = {
    "Sounds/Weapons/Rifle_Fire", "Sounds/Weapons/SniperRifle_Fire", "Sounds/Weapons/RocketLauncher_Fire",
    "Sounds/Weapons/GrenadeLauncher_Fire", "Sounds/Weapons/Reload", "Sounds/Weapons/FireEmpty",
    "Sounds/Effects/Explosion", "Sounds/Effects/NextbotDeath", "Sounds/Effects/PickUp", "Sounds/Effects/Jetpack",
    "Sounds/Impacts/Concrete", "Sounds/Impacts/Metal", "Sounds/Impacts/Dirt", "Sounds/Impacts/Blood",
    "Sounds/Players/PlayerDead", "Sounds/Players/PlayerHurt", "Sounds/Players/HumanDead_1",
    "Sounds/Players/HumanDead_2", "Sounds/Players/HumanDead_3", "Sounds/Interface/Click", "Sounds/Interface/Coins",
    "Sounds/Interface/Countdown", "Sounds/Interface/RoundStart", "Sounds/Interface/RoundEnd",
    "Sounds/Footsteps/Concrete_1", "Sounds/Footsteps/Concrete_2", "Sounds/Footsteps/Concrete_3",
    "Sounds/Footsteps/Metal_1", "Sounds/Footsteps/Metal_2", "Sounds/Footsteps/Metal_3",
    "Sounds/Footsteps/Dirt_1", "Sounds/Footsteps/Dirt_2", "Sounds/Footsteps/Dirt_3",
    "Sounds/Ambience/Labyrinth", "Sounds/Ambience/BigCity", "Sounds/Ambience/DeDust2",
    "Sounds/Ambience/Lloydminster", "Sounds/Ambience/Backrooms",
};

// Decoded pixels, four bytes each, rows from the top. A width of 0 means the file could not be
// loaded.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

// Asks stb_image for 4 channels whatever the file holds, so pixel (x, y) starts at (y * width + x)
// * 4.
Picture LoadPng(const fs::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 4);
    if (!data) return p;
    // Copies the pixels so that the buffer owned by stb_image can be freed at once.
    p.rgba.assign(data, data + std::size_t(p.width) * p.height * 4);
    stbi_image_free(data);
    return p;
}

// Reads the same file that Generate passes to the tool, so the expected names and the generated
// ones have one source. Malformed JSON throws here.
nlohmann::json Configuration() {
    std::ifstream in(ASSETGEN_CONFIG);
    return nlohmann::json::parse(in);
}

// Every resource name in the document: strings under Textures/, Sounds/ or Materials/.
void CollectNames(const nlohmann::json& j, std::set<std::string>& pictures, std::set<std::string>& sounds) {
    // Only values are examined, since iterating a JSON object yields its values and not its keys.
    // The sets merge names that are used more than once.
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s.rfind("Textures/", 0) == 0 || s.rfind("Materials/", 0) == 0) pictures.insert(s);
        if (s.rfind("Sounds/", 0) == 0) sounds.insert(s);
    } else if (j.is_structured()) {
        for (const auto& e : j) CollectNames(e, pictures, sounds);
    }
}

// Runs the real executable and returns its output folder, or an empty path when the tool exits
// with an error. Callers must check for the empty path.
fs::path Generate(const std::string& folder) {
    const fs::path out = fs::temp_directory_path() / folder;
    // Leftovers from an earlier run could otherwise stand in for files the tool no longer writes.
    fs::remove_all(out);
    fs::create_directories(out);
    // The paths are quoted because they may contain spaces.
    const std::string command = std::string("\"") + ASSETGEN_EXE + "\" \"" + out.string() + "\" --config \"" + ASSETGEN_CONFIG + "\" -q";
    if (std::system(command.c_str()) != 0) return {};
    return out;
}

// Generates the assets once for the whole suite. The tests share the folder, so they must only
// read from it.
class GeneratedAssets : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's folders.
    static void SetUpTestSuite() { s_out = Generate("arena_assetgen_" + std::to_string(::getpid())); }
    static void TearDownTestSuite() {
        if (!s_out.empty()) fs::remove_all(s_out);
    }
    // A fatal failure in SetUp keeps the test body from running, so no test looks for files under
    // an empty path.
    void SetUp() override { ASSERT_FALSE(s_out.empty()) << "assetgen failed"; }
    static fs::path s_out;
};
fs::path GeneratedAssets::s_out;

} // namespace

TEST_F(GeneratedAssets, EveryPictureAndSoundTheGameNamesExistsAndDecodes) {
    std::set<std::string> pictures, sounds;
    CollectNames(Configuration(), pictures, sounds);
    // Checked before the fixed names are added, so that a configuration yielding few names cannot
    // pass on the strength of the fixed lists. The picture minimum adds up to 42.
    ASSERT_GE(pictures.size(), 25u + 10u + 2u + 5u);
    ASSERT_GE(sounds.size(), 25u);
    pictures.insert(std::begin(kFixedPictures), std::end(kFixedPictures));
    sounds.insert(std::begin(kFixedSounds), std::end(kFixedSounds));

    for (const std::string& name : pictures) {
        const Picture p = LoadPng(s_out / (name + ".png"));
        EXPECT_GT(p.width, 0) << name << ".png is missing or does not decode";
    }
    for (const std::string& name : sounds) {
        // An exception is recorded against its own sound, and the loop goes on to the rest.
        try {
            const arena::WavData w = arena::ReadWavFile(s_out / (name + ".wav"));
            EXPECT_EQ(w.Channels, 1) << name;
            EXPECT_EQ(w.Frequency, 22050) << name;
            double sum = 0;
            for (std::int16_t s : w.Samples) sum += double(s) * s;
            // The root mean square must exceed 2% of full scale, about 655. A file with no samples
            // gives 0 / 0, which is NaN, and NaN fails the comparison too.
            EXPECT_GT(std::sqrt(sum / double(w.Samples.size())), 0.02 * 32767) << name << " is (nearly) silent";
            const double seconds = double(w.Samples.size()) / w.Frequency;
            // Sounds expected to loop have a minimum and a maximum length; the one-shots in the
            // last branch only have to stay under 1.5 seconds.
            if (name.rfind("Sounds/Nextbots/", 0) == 0 || name == "Sounds/Effects/Jetpack") {
                EXPECT_GE(seconds, 2.0) << name;
                EXPECT_LE(seconds, 4.0) << name;
            } else if (name.rfind("Sounds/Ambience/", 0) == 0) {
                EXPECT_GE(seconds, 4.0) << name;
                EXPECT_LE(seconds, 8.0) << name;
            } else {
                EXPECT_LT(seconds, 1.5) << name;
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << name << ": " << e.what();
        }
    }
}

TEST_F(GeneratedAssets, NextbotFacesAreTransparentAroundAndPairwiseDifferent) {
    const nlohmann::json config = Configuration();
    std::vector<std::string> names;
    for (const auto& bot : config["_nextbots"]) names.push_back(bot["Preview"].get<std::string>());
    ASSERT_EQ(names.size(), 25u);
    std::vector<Picture> faces;
    for (const std::string& n : names) {
        faces.push_back(LoadPng(s_out / (n + ".png")));
        const Picture& f = faces.back();
        // The size checks are fatal because the pixel indexes below, and the pairwise loop later,
        // rely on every face holding 256 * 256 * 4 bytes.
        ASSERT_EQ(f.width, 256) << n;
        ASSERT_EQ(f.height, 256) << n;
        EXPECT_EQ(f.rgba[3], 0) << n << ": the corner is not transparent";
        // Alpha of the pixel in row 140, column 128: (140 * 256 + 128) * 4 + 3 = 143875.
        EXPECT_EQ(f.rgba[(std::size_t(140) * 256 + 128) * 4 + 3], 255) << n << ": the middle is not opaque";
    }
    // Mean absolute difference of colour-times-alpha and alpha, 0..255.
    double closest = 1e9;
    std::string closestPair;
    // Starting b at a + 1 visits each pair once and never compares a face with itself: 300 pairs
    // for 25 faces.
    for (std::size_t a = 0; a < faces.size(); ++a)
        for (std::size_t b = a + 1; b < faces.size(); ++b) {
            double sum = 0;
            const auto& x = faces[a].rgba;
            const auto& y = faces[b].rgba;
            for (std::size_t i = 0; i < x.size(); i += 4) {
                // Weighting by alpha makes the colour hidden under transparent pixels count for
                // nothing. Opaque white against full transparency adds 255 for each colour
                // channel, and the alpha line adds another 255.
                for (int c = 0; c < 3; ++c) sum += std::abs(x[i + c] * x[i + 3] / 255.0 - y[i + c] * y[i + 3] / 255.0);
                sum += std::abs(double(x[i + 3]) - y[i + 3]);
            }
            // Divides by the number of bytes, not pixels, so the four differences of a pixel are
            // averaged and the result stays within 0..255.
            const double mean = sum / double(x.size());
            if (mean < closest) closest = mean, closestPair = names[a] + " and " + names[b];
        }
    EXPECT_GT(closest, 8.0) << "the most alike faces are " << closestPair;
    RecordProperty("closest_faces", closestPair);
    RecordProperty("closest_face_difference", std::to_string(closest));
}

TEST_F(GeneratedAssets, LoopingSoundsJoinWithoutAClick) {
    const nlohmann::json config = Configuration();
    std::vector<std::string> loops = {"Sounds/Effects/Jetpack"};
    for (const auto& bot : config["_nextbots"]) loops.push_back(bot["Sound"].get<std::string>());
    for (const auto& map : config["_maps"]) loops.push_back("Sounds/Ambience/" + map["Type"].get<std::string>());
    // One jetpack, 25 bots and 5 maps. The count must change when the configuration gains or loses
    // a bot or a map.
    ASSERT_EQ(loops.size(), 31u);
    for (const std::string& name : loops) {
        const arena::WavData w = arena::ReadWavFile(s_out / (name + ".wav"));
        ASSERT_GT(w.Samples.size(), 2u) << name;
        // The sound sets its own limit: a noisy loop may have a large jump at the seam, a smooth
        // one may not. With steps of at most 900 inside, a seam of 1200 fails.
        int largestStep = 0;
        for (std::size_t i = 1; i < w.Samples.size(); ++i)
            largestStep = std::max(largestStep, std::abs(int(w.Samples[i]) - int(w.Samples[i - 1])));
        // Samples are widened to int before subtracting, as the difference of two 16-bit values
        // can reach 65535.
        const int wrap = std::abs(int(w.Samples.front()) - int(w.Samples.back()));
        EXPECT_LE(wrap, largestStep) << name << ": the jump from the end back to the start is larger than any step inside";
    }
}

TEST_F(GeneratedAssets, ASecondRunWritesTheSameBytes) {
    // Needs a folder name of its own, because Generate empties its target and s_out must survive
    // for the comparison.
    const fs::path again = Generate("arena_assetgen_again_" + std::to_string(::getpid()));
    ASSERT_FALSE(again.empty());
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(s_out)) {
        if (!entry.is_regular_file()) continue;
        const fs::path twin = again / entry.path().lexically_relative(s_out);
        std::ifstream a(entry.path(), std::ios::binary), b(twin, std::ios::binary);
        // The extra parentheses around the first iterator keep the line from being read as a
        // function declaration.
        const std::string x((std::istreambuf_iterator<char>(a)), {}), y((std::istreambuf_iterator<char>(b)), {});
        // A twin that is missing reads as an empty string, so the check for emptiness fails it
        // even if the first file were empty as well.
        EXPECT_TRUE(!y.empty() && x == y) << entry.path().lexically_relative(s_out) << " differs between runs";
        ++files;
    }
    // Without this, an output folder with hardly any files would pass, since the loop would have
    // little to compare.
    EXPECT_GT(files, 100);
    fs::remove_all(again);
}
