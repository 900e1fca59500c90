#include "app/CommandLine.h"

#include <iostream>

#include <CLI/CLI.hpp>

#include "platform/core/Engine.h"

namespace {
const CLI::Validator kPositive(
    [](std::string& text) -> std::string {
        try {
            std::size_t used = 0;
            const double v = std::stod(text, &used);
            if (used == text.size() && v > 0) return {};
        } catch (const std::exception&) {
        }
        return "must be a positive number, got '" + text + "'";
    },
    "POSITIVE");
} // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out) {
    CLI::App app{"Nextbot Arena: a first-person arena game of humans against nextbots.", "arena"};
    app.set_version_flag("--version", std::string("Nextbot Arena ") + arena::Application::Version());
    app.add_flag("--headless", out.headless, "Run without a window, with a fixed frame time, as fast as possible");
    app.add_option("--frames", out.frames, "Stop after N frames")->check(kPositive);
    app.add_option("--seconds", out.seconds, "Stop after S seconds of game time")->check(kPositive);
    auto* seed = app.add_option("--seed", out.seed, "Seed of the shared random generator (repeatable runs)");
    app.add_option("--frame-time", out.frameTime, "Fixed frame time of a headless run, in seconds")
        ->check(CLI::Range(0.001f, 0.25f));
    app.add_option("--assets", out.assetsDir, "Read the game's data from this assets folder")->check(CLI::ExistingDirectory);
    app.add_option("--data-dir", out.dataDir, "Keep the saved state in this folder");
    app.add_option("--log-level", out.logLevel, "trace, debug, info, warn, error or off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}));
    app.add_option("--map", out.map, "Map to play")
        ->check(CLI::IsMember({"Labyrinth", "BigCity", "DeDust2", "Lloydminster", "Backrooms"}));
    app.add_option("--side", out.side, "Side to play")->check(CLI::IsMember({"Human", "Nextbot"}));
    app.add_option("--screenshot", out.screenshot, "Render one frame off-screen at the end of the run and write it to FILE (PNG)");
    app.add_option("--camera", out.camera, "View of a screenshot or spectated match: player or overview")
        ->check(CLI::IsMember({"player", "overview"}));
    app.add_flag("--hide-interface", out.hideInterface, "Leave the interface out of a screenshot");
    app.add_flag("--autoplay", out.autoplay, "A simple bot plays the local player through the same controls a person uses");
    app.add_flag("--spectate", out.spectate, "Watch an AI match in the window from a free camera");
    app.add_option("--width", out.width, "Window or screenshot width in pixels")->check(CLI::Range(64, 8192));
    app.add_option("--height", out.height, "Window or screenshot height in pixels")->check(CLI::Range(64, 8192));
    app.add_option("--record", out.record, "Write every input event of the run, frame by frame, to FILE")->type_name("FILE");
    app.add_option("--replay", out.replay,
                   "Play the input recorded in FILE instead of the devices, with its frame times (and its seed, map and side unless given)")
        ->type_name("FILE");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::cout << app.version() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "arena: " << e.what() << "\n\n" << app.help();
        return e.get_exit_code() != 0 ? e.get_exit_code() : 2;
    }
    out.seedGiven = seed->count() > 0;
    return std::nullopt;
}
