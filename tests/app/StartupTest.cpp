// The `arena` program as a newcomer starts it: what each command line prints
// first and how it exits, with no display and no sound device.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int exitCode = -1;
    std::string out, err;
    std::string FirstErrLine() const { return err.substr(0, err.find('\n')); }
    nlohmann::json Summary() const { return nlohmann::json::parse(out, nullptr, false); }
};

std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("arena-startup-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    // Runs arena with `args` in a shell, without a display unless `prefix`
    // (say "xvfb-run -a") gives one; a run that never ends is stopped after
    // two minutes and fails.
    Outcome Arena(const std::string& args, const std::string& prefix = "") const {
        const fs::path out = _dir / "stdout", err = _dir / "stderr";
        const std::string command = "cd '" + _dir.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 120 " + prefix +
                                    " '" ARENA_BINARY "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        Outcome r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Read(out);
        r.err = Read(err);
        return r;
    }
    std::string Dir() const { return _dir.string(); }

private:
    fs::path _dir;
};

TEST_F(Startup, WithoutMapOrSideARunOpensTheMenuAndEndsWithItsSummary) {
    struct Case {
        const char* args;
        double gameSeconds; // the run's length in game time
    };
    const Case cases[] = {
        {"", 10}, // no display: the default headless run
        {"--headless --frames 30", 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome r = Arena(std::string(c.args) + " --seed 4 --data-dir data");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const nlohmann::json j = r.Summary();
        ASSERT_TRUE(j.is_object()) << r.out;
        EXPECT_EQ(j.value("status", ""), "Menu");
        EXPECT_EQ(j.value("map", ""), "Labyrinth") << "the menu's first choice";
        EXPECT_EQ(j.value("side", ""), "Human");
        EXPECT_EQ(j.value("round", -1), 0);
        EXPECT_FALSE(j.contains("humans")) << "no match was started";
        ASSERT_TRUE(j.contains("menu"));
        EXPECT_EQ(j["menu"].value("coins", -1), 0);
        EXPECT_EQ(j["menu"]["openedMaps"], nlohmann::json({"Labyrinth", "BigCity"}));
        EXPECT_NE(j["menu"].value("name", "").find("PLAYER "), std::string::npos);
        // One frame comes before the run: the start-up scene's.
        const std::string ran = "ran " + std::to_string(static_cast<int>(c.gameSeconds * 60 + 0.5) + 1) + " frames";
        EXPECT_NE(r.err.find(ran), std::string::npos) << r.err;
    }
}

TEST_F(Startup, MapOrSideStartAMatchAtOnceAndEndWithItsSummary) {
    struct Case {
        const char* args;
        const char* map;
        const char* side;
        double gameSeconds; // the run's length in game time
    };
    const Case cases[] = {
        {"--headless --side Human", "BigCity", "Human", 10},
        {"--headless --map BigCity --frames 30", "BigCity", "Human", 0.5},
        {"--headless --map DeDust2 --side Nextbot --seconds 2", "DeDust2", "Nextbot", 2},
        {"--headless --side Nextbot --seconds 1", "BigCity", "Nextbot", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome r = Arena(std::string(c.args) + " --seed 4 --data-dir data");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const nlohmann::json j = r.Summary();
        ASSERT_TRUE(j.is_object()) << r.out;
        EXPECT_EQ(j.value("map", ""), c.map);
        EXPECT_EQ(j.value("side", ""), c.side);
        EXPECT_FALSE(j.value("finished", true));
        EXPECT_FALSE(j.contains("winner"));
        EXPECT_TRUE(j.contains("leader"));
        EXPECT_GT(j["humans"].size() + j["nextbots"].size(), 10u);
        // Two frames come before the round: the start-up scene's and the level's first.
        const std::string ran = "ran " + std::to_string(static_cast<int>(c.gameSeconds * 60 + 0.5) + 2) + " frames";
        EXPECT_NE(r.err.find(ran), std::string::npos) << r.err;
    }
}

TEST_F(Startup, AnEndedRoundHasAWinnerAndNoLeader) {
    const Outcome r = Arena("--headless --map BigCity --seed 2 --seconds 200 --data-dir data");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json j = r.Summary();
    ASSERT_TRUE(j.is_object()) << r.out;
    EXPECT_EQ(j.value("status", ""), "RoundEnd");
    EXPECT_TRUE(j.value("finished", false));
    EXPECT_TRUE(j.value("winner", "") == "Human" || j.value("winner", "") == "Nextbot") << j.dump();
    EXPECT_FALSE(j.contains("leader"));
}

TEST_F(Startup, AFolderThatCannotBeWrittenToIsRefusedBeforeAnythingRuns) {
    std::ofstream(fs::path(Dir()) / "afile") << "x";
    struct Case {
        std::string args;
        std::string line; // the only line on standard error
    };
    const Case cases[] = {
        {"--screenshot missing/shot.png", "arena: error: --screenshot missing/shot.png: missing does not exist"},
        {"--screenshot afile/shot.png", "arena: error: --screenshot afile/shot.png: afile is not a folder"},
        {"--screenshot .", "arena: error: --screenshot . is a folder, not a file"},
        {"--headless --data-dir afile", "arena: error: --data-dir afile is a file, not a folder"},
        {"--headless --data-dir afile/sub", "arena: error: --data-dir afile/sub cannot be made: Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome r = Arena(c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, c.line + "\n");
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(Startup, TheSameSeedPlaysTheSameRoundOnAFreshAndOnAUsedDataFolder) {
    const std::string args = "--headless --map BigCity --side Human --seed 3 --seconds 30 --data-dir data";
    const Outcome fresh = Arena(args);
    const Outcome second = Arena(args);
    ASSERT_EQ(fresh.exitCode, 0) << fresh.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_NE(fresh.err.find("generated player name"), std::string::npos) << "the first start made up no name";
    EXPECT_EQ(second.err.find("generated player name"), std::string::npos);
    ASSERT_TRUE(fresh.Summary().is_object());
    EXPECT_EQ(fresh.out, second.out);
}

TEST_F(Startup, AWindowWithoutASoundDeviceSaysSoInOneLineAndNothingElseReachesTheTerminal) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    const Outcome r = Arena("--map BigCity --frames 20 --data-dir data --log-level info", "xvfb-run -a");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::istringstream lines(r.err);
    bool audioLine = false;
    for (std::string line; std::getline(lines, line);) {
        // Only the game's own log lines: "[time] [level] text".
        EXPECT_EQ(line.rfind("[", 0), 0u) << "not the game's: " << line;
        audioLine |= line.find("] [info] no audio device, sound off") != std::string::npos ||
                     line.find("] [info] audio: ") != std::string::npos;
    }
    EXPECT_TRUE(audioLine) << r.err;
    EXPECT_NE(r.err.find("window 1280x720"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

} // namespace
