#pragma once
// The game's command-line flags.
#include <cstdint>
#include <optional>
#include <string>

struct CommandLine {
    bool headless = false;
    std::optional<std::uint64_t> frames;  // stop after this many frames
    std::optional<double> seconds;        // stop after this much game time
    std::uint64_t seed = 0;               // 0: seed from the clock
    bool seedGiven = false;
    float frameTime = 1.0f / 60.0f;       // fixed frame time of a headless run, seconds
    std::string assetsDir;                // empty: the built-in assets folder
    std::string dataDir;                  // empty: the per-user data folder
    std::string nextbotsDir;              // empty: "nextbots" in the data folder
    std::string logLevel = "info";
    std::string map;                      // map type name, empty: none chosen
    std::string side;                     // side name, empty: none chosen
    std::string screenshot;               // write one off-screen frame to this PNG and stop
    std::string camera;                   // "player" or "overview"; empty: player in a window, overview otherwise
    bool spectate = false;
    bool autoplay = false;                // a bot plays the local player through the controls
    bool hideInterface = false;           // screenshots without the interface                // a match in the window, seen from a free camera
    int width = 1280, height = 720;       // window or screenshot size, pixels
    std::string record;                   // write the run's input to this file
    std::string replay;                   // play this input file instead of the devices
    std::string analytics;                // base URL of one collector for all three analytics clients
    std::string events;                   // write the match's kills to this file (JSON lines)
};

// Parses argv. On --help/--version prints and returns the exit code 0; on a
// bad flag prints one line saying what is wrong, then the usage, and returns
// a non-zero exit code. Returns nullopt when the game should start.
std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out);
