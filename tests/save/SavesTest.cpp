/*
 * Checks how the saved values move between memory and the prefs store: the first accessor loads
 * everything, assignments through the returned references change memory only, and Save writes all
 * keys. The values are static, so every test resets them around its own store in a temporary
 * folder. Restarts are imitated by a reset and a reopened store, and a real process end by a
 * forked child that exits without clean-up. The last test covers the helper object in the scene,
 * which saves when the engine pauses.
 */
#include "save/Saves.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <regex>

#include "../platform/store/TempDir.h"
#include "platform/base/Random.h"
#include "platform/core/Engine.h"
#include "platform/store/PlayerPrefs.h"
#include "save/GameStatusHelper.h"

namespace Orvik {
namespace {

namespace fs = std::filesystem;
using arena::KeyValueStore;

// Each test runs as a fresh process would: an empty data folder, nothing loaded.
class SavesTest : public testing::Test {
protected:
    // The resets drop what an earlier test loaded; the next accessor then reads from the store
    // opened here.
    void SetUp() override {
        Saves::ResetForTests();
        GameStatusHelper::ResetForTests();
        arena::OpenPlayerPrefs(_dir.Path());
    }
    void TearDown() override {
        // The store is closed while the folder object still exists, as members are destroyed after
        // TearDown.
        arena::ClosePlayerPrefs();
        Saves::ResetForTests();
        GameStatusHelper::ResetForTests();
    }
    // Simulates the process ending and starting again.
    void Restart() {
        // Nothing is saved first, so changes that were not written are lost, as they would be when
        // a process ends.
        Saves::ResetForTests();
        arena::OpenPlayerPrefs(_dir.Path());
    }
    // Runs `body` in a child process that ends without any clean-up.
    void InChildProcess(const std::function<void()>& body) {
        // The child starts with a copy of the parent's memory, including whether Saves is already
        // loaded.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            body();
            // _exit skips destructors and exit handlers, so only what the body itself wrote can
            // reach the disk.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // A child killed by a signal or ending with another code fails here, so a crash in the
        // body is not mistaken for lost data.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    KeyValueStore& Store() { return arena::PlayerPrefs(); }

    arena::test::TempDir _dir;
};

TEST_F(SavesTest, AFreshStoreGivesTheDefaultsAndAGeneratedNameThatIsStoredAtOnce) {
    // The name comes from the profile's stream: the match's draws do not move.
    arena::RandomGenerator& profile = arena::Random(arena::RandomStream::Profile);
    // Both counters are read before the first accessor, because that call loads the values and
    // draws the name.
    const auto drawsBefore = profile.Draws();
    const auto matchDrawsBefore = arena::Random().Draws();
    EXPECT_FALSE(Saves::IsLoaded());
    EXPECT_EQ(Saves::Coins(), 0);
    EXPECT_TRUE(Saves::IsLoaded());
    EXPECT_EQ(profile.Draws(), drawsBefore + 1);
    EXPECT_EQ(arena::Random().Draws(), matchDrawsBefore);

    EXPECT_EQ(Saves::Level(), 0);
    EXPECT_EQ(Saves::Location(), 0);
    EXPECT_FLOAT_EQ(Saves::CameraSensitivity(), 0.3f);
    EXPECT_TRUE(Saves::Sounds());
    EXPECT_TRUE(Saves::Vibro());
    for (int* counter : {&Saves::PlayerScore(), &Saves::PlayerHumanRank(), &Saves::PlayerNextbotRank(),
                         &Saves::PlayerHumanKills(), &Saves::PlayerNextbotKills(), &Saves::PlayerHumanLastReward(),
                         &Saves::PlayerNextbotLastReward()})
        EXPECT_EQ(*counter, 0);

    std::smatch m;
    const std::string name = Saves::PlayerName();
    ASSERT_TRUE(std::regex_match(name, m, std::regex("PLAYER ([0-9]{4})"))) << name;
    const int n = std::stoi(m[1]);
    EXPECT_GE(n, 1111);
    EXPECT_LE(n, 9998);
    EXPECT_EQ(profile.Draws(), drawsBefore + 1) << "loading happens once";

    // The first start writes only the name, and it is on disk already.
    arena::ClosePlayerPrefs();
    // Opened anew on the closed file, so the check sees the disk and not the values in memory. A
    // count of 1 shows that reading a default does not store it.
    KeyValueStore onDisk(_dir.Path() / "prefs.db");
    EXPECT_EQ(onDisk.Count(), 1u);
    EXPECT_EQ(onDisk.GetString("PlayerName"), name);
}

TEST_F(SavesTest, AStoredNameIsReadAndNoRandomNumberDrawn) {
    // Stored before any Saves call, since the first accessor loads and would otherwise generate a
    // name.
    Store().SetString("PlayerName", "Ann");
    const auto drawsBefore = arena::Random().Draws();
    EXPECT_EQ(Saves::PlayerName(), "Ann");
    EXPECT_EQ(arena::Random().Draws(), drawsBefore);
}

// Writing and reading every value with a non-default setting.
void SetAllValues() {
    // The accessors return references, so these assignments reach the store only when Save is
    // called.
    Saves::Level() = 3;
    Saves::Location() = 2;
    Saves::Coins() = 1250;
    Saves::CameraSensitivity() = 0.75f;
    Saves::Sounds() = false;
    Saves::Vibro() = true;
    Saves::PlayerName() = "Mia";
    Saves::PlayerScore() = 40;
    Saves::PlayerHumanRank() = 4;
    Saves::PlayerNextbotRank() = 5;
    Saves::PlayerHumanKills() = 21;
    Saves::PlayerNextbotKills() = 19;
    Saves::PlayerHumanLastReward() = 3;
    Saves::PlayerNextbotLastReward() = 2;
}

TEST_F(SavesTest, SaveWritesAllFourteenKeysWithTheirTypes) {
    SetAllValues();
    Saves::Save();
    arena::ClosePlayerPrefs();

    const KeyValueStore s(_dir.Path() / "prefs.db");
    // Twelve integers, the two booleans among them, plus one float and one string.
    EXPECT_EQ(s.Count(), 14u);
    const std::pair<const char*, int> ints[] = {
        {"Level", 3},         {"Location", 2},          {"Coins", 1250},          {"Sounds", 0},
        {"Vibro", 1},         {"PlayerScore", 40},      {"PlayerHumanRank", 4},   {"PlayerNextbotRank", 5},
        {"PlayerHumanKills", 21}, {"PlayerNextbotKills", 19}, {"PlayerHumanLastReward", 3},
        {"PlayerNextbotLastReward", 2},
    };
    // The fallback of -1 is none of the expected values, so a missing key or one of another type
    // shows up.
    for (const auto& [key, value] : ints) EXPECT_EQ(s.GetInt(key, -1), value) << key;
    EXPECT_EQ(s.GetFloat("CameraSensitivity", -1), 0.75f);
    // Reading a float key as an integer gives the fallback, which tells the stored type apart.
    EXPECT_EQ(s.GetInt("CameraSensitivity", -1), -1) << "stored as a float";
    EXPECT_EQ(s.GetString("PlayerName"), "Mia");
}

TEST_F(SavesTest, SavedValuesAreLoadedAfterARestart) {
    SetAllValues();
    Saves::Save();
    Restart();
    EXPECT_EQ(Saves::Level(), 3);
    EXPECT_EQ(Saves::Location(), 2);
    EXPECT_EQ(Saves::Coins(), 1250);
    EXPECT_EQ(Saves::CameraSensitivity(), 0.75f);
    EXPECT_FALSE(Saves::Sounds());
    EXPECT_TRUE(Saves::Vibro());
    EXPECT_EQ(Saves::PlayerName(), "Mia");
    EXPECT_EQ(Saves::PlayerScore(), 40);
    EXPECT_EQ(Saves::PlayerHumanRank(), 4);
    EXPECT_EQ(Saves::PlayerNextbotRank(), 5);
    EXPECT_EQ(Saves::PlayerHumanKills(), 21);
    EXPECT_EQ(Saves::PlayerNextbotKills(), 19);
    EXPECT_EQ(Saves::PlayerHumanLastReward(), 3);
    EXPECT_EQ(Saves::PlayerNextbotLastReward(), 2);
}

// Only 1 counts as true. The stored 2 loads as false, and Save then replaces it with 0, so the odd
// value does not survive a save.
TEST_F(SavesTest, ABooleanStoredAsAnythingButOneReadsFalseAndIsWrittenBackAsZero) {
    Store().SetInt("Sounds", 2);
    Store().SetInt("Vibro", 1);
    EXPECT_FALSE(Saves::Sounds());
    EXPECT_TRUE(Saves::Vibro());
    Saves::Save();
    EXPECT_EQ(Store().GetInt("Sounds", -1), 0);
    EXPECT_EQ(Store().GetInt("Vibro", -1), 1);
}

TEST_F(SavesTest, SaveBeforeAnyUseLoadsFirstAndKeepsTheStoredValues) {
    Store().SetInt("Coins", 77);
    Store().SetString("PlayerName", "Ann");
    // No accessor has run yet. If Save did not load first, it would write the default 0 over the
    // stored 77.
    Saves::Save();
    EXPECT_EQ(Store().GetInt("Coins"), 77);
    EXPECT_EQ(Store().GetString("PlayerName"), "Ann");
}

// The first pass loses its changes and the second keeps them. The second child therefore starts
// from 0 coins again, and 500 is expected and not 1000.
TEST_F(SavesTest, ChangesReachTheNextProcessOnlyThroughSave) {
    std::string childName;
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "saved" : "not saved");
        InChildProcess([&] {
            Saves::Coins() += 500;
            Saves::PlayerHumanKills() = 9;
            if (save) Saves::Save();
        });
        // The parent reopens the store and loads again, so it reads what the child left on disk.
        Restart();
        EXPECT_EQ(Saves::Coins(), save ? 500 : 0);
        EXPECT_EQ(Saves::PlayerHumanKills(), save ? 9 : 0);
        // The name the first child generated was stored at once, saved or not.
        if (!save) childName = Saves::PlayerName();
        // On the second pass this compares with the name from the first, so the second child must
        // have read the stored name instead of drawing a new one.
        EXPECT_EQ(Saves::PlayerName(), childName);
        // The next child copies this process's memory. Without the reset it would inherit loaded
        // values and never read the store.
        Saves::ResetForTests();
    }
}

TEST_F(SavesTest, LoadingMakesTheHelperObjectOnceAndPausingSavesThroughIt) {
    // The engine must exist before the first accessor, as loading places the helper object in its
    // scene.
    arena::Engine engine;
    const std::size_t before = engine.GetScene().ObjectCount();
    Saves::Coins() = 30;
    ASSERT_TRUE(GameStatusHelper::Created());
    ASSERT_NE(engine.GetScene().Find(GameStatusHelper::OBJECT_NAME), nullptr);
    Saves::Level() = 2;
    Saves::Save();
    // One object more, although a second accessor and a save followed the load.
    EXPECT_EQ(engine.GetScene().ObjectCount(), before + 1);

    // The store is emptied while memory keeps its values, so any key found later must have been
    // written by the pause. All 14 come back, with the 30 coins that were never saved by hand
    // after the wipe.
    Store().DeleteAll();
    engine.SendPause(false);
    EXPECT_EQ(Store().Count(), 0u) << "resuming writes nothing";
    engine.SendPause(true);
    EXPECT_EQ(Store().Count(), 14u);
    EXPECT_EQ(Store().GetInt("Coins"), 30);
}

} // namespace
} // namespace Orvik
