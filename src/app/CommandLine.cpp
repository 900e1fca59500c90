/*
 * Binds each flag to a CommandLine field through CLI11 and checks values as raw text before they
 * are converted. A validator accepts by returning an empty string and refuses by returning a
 * message, which CLI11 throws as a ParseError; ParseCommandLine turns that into an error line, the
 * usage and a non-zero code. A flag that is absent leaves its field at the default already in the
 * struct.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <sstream>

#include <CLI/CLI.hpp>

#include "platform/base/NumberText.h"
#include "platform/core/Engine.h"
#include "platform/net/HttpClient.h"

namespace {

// Game time a run may be asked to play, seconds (about 31 years).
constexpr double kMaxSeconds = 1e9;

// A whole decimal number from 0 to 2^64 - 1, digits only: no sign, no
// spaces, nothing after it.
std::optional<std::uint64_t> ParseUnsigned(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // A number above the 64-bit range sets error, and trailing text leaves stop short of end:
    // "12x" stops at the x and is refused.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// A decimal number that is finite, with nothing after it.
std::optional<double> ParseFinite(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = arena::FromChars(text.data(), end, value);
    // The isfinite test refuses infinity and NaN even where the parser takes them as numbers.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// With min 1, "0" parses but misses the bound and "-1" doesn't parse at all; both get the same
// message, which quotes the text as typed.
CLI::Validator Unsigned(std::uint64_t min) {
    return CLI::Validator(
        [min](std::string& text) -> std::string {
            const auto v = ParseUnsigned(text);
            if (v && *v >= min) return {};
            return "must be a whole number from " + std::to_string(min) + " to " +
                   std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", got '" + text + "'";
        },
        "UINT64");
}

// minIncluded picks both the comparison and the wording of the lower bound. --seconds passes (0,
// 1e9, false), so 0 is refused; --frame-time passes (0.001, 0.25, true), so 0.001 itself is
// accepted. The upper bound is always included.
CLI::Validator FiniteIn(double min, double max, bool minIncluded) {
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            const auto v = ParseFinite(text);
            if (v && (minIncluded ? *v >= min : *v > min) && *v <= max) return {};
            std::ostringstream range;
            range << (minIncluded ? "from " : "greater than ") << min << (minIncluded ? " to " : " and at most ") << max;
            return "must be a number " + range.str() + ", got '" + text + "'";
        },
        "NUMBER");
}

const CLI::Validator kNotEmpty(
    [](std::string& text) -> std::string { return text.empty() ? "must not be empty" : std::string(); }, "TEXT");

} // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out) {
    CLI::App app{"Nextbot Arena: a first-person arena game of humans against nextbots.", "arena"};
    app.set_version_flag("--version", std::string("Nextbot Arena ") + arena::Application::Version());
    app.add_flag("--headless", out.headless, "Run without a window, with a fixed frame time, as fast as possible");
    app.add_option("--frames", out.frames, "Stop after N frames")->check(Unsigned(1));
    // The pointer is kept for the check after parsing, which needs the option's name and its text
    // as typed.
    auto* seconds =
        app.add_option("--seconds", out.seconds, "Stop after S seconds of game time")->check(FiniteIn(0, kMaxSeconds, false));
    // 0 is a valid value here, so the number alone can't tell whether the flag was given; the
    // pointer is kept for count() below.
    auto* seed = app.add_option("--seed", out.seed, "Seed of the shared random generator (repeatable runs)")->check(Unsigned(0));
    app.add_option("--frame-time", out.frameTime, "Fixed frame time of a headless run, in seconds")
        ->check(FiniteIn(0.001, 0.25, true));
    app.add_option("--assets", out.assetsDir, "Read the game's data from this assets folder")->check(CLI::ExistingDirectory);
    // The folder need not exist yet, unlike the assets folder, because CheckOutputPaths creates
    // it. Empty text is refused since an empty dataDir means the per-user folder.
    app.add_option("--data-dir", out.dataDir, "Keep the saved state in this folder")->check(kNotEmpty);
    app.add_option("--nextbots", out.nextbotsDir, "Read your own nextbots from this folder (default: nextbots in the data folder)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--log-level", out.logLevel, "trace, debug, info, warn, error or off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}));
    // These names are later given to ParseMapType, so a new map has to be known in both places or
    // its match won't start.
    app.add_option("--map", out.map, "Skip the menu: play this map (with --side, or Human)")
        ->check(CLI::IsMember({"Labyrinth", "BigCity", "DeDust2", "Lloydminster", "Backrooms"}));
    app.add_option("--side", out.side, "Skip the menu: play this side (with --map, or BigCity)")->check(CLI::IsMember({"Human", "Nextbot"}));
    app.add_option("--screenshot", out.screenshot, "Render one frame off-screen at the end of the run and write it to FILE (PNG)");
    app.add_option("--camera", out.camera, "View of a window or a screenshot: player (the window's default) or overview (the screenshot's)")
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
    app.add_option("--analytics", out.analytics,
                   "Send the analytics events of this run to one collector: each client posts below URL "
                   "(URL/app-metrics/v1/logs, URL/game-analytics/v1/events, URL/social-network/v1/events)")
        ->type_name("URL")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                return arena::IsHttpUrl(text) ? std::string() : "must be an http:// or https:// URL, got '" + arena::RedactUrl(text) + "'";
            },
            "URL"));
    app.add_option("--events", out.events, "Write every kill of the match to FILE, one JSON object a line")->type_name("FILE");
    try {
        // The check on seconds waits for the whole parse, because --frame-time may follow
        // --seconds. At the default 1/60 s, 0.008 s would give 0.008 * 60 + 0.5 = 0.98 in
        // FramesToRun, which truncates to 0 frames. Its throw lands in the ParseError handler
        // below, like any other bad flag.
        app.parse(argc, argv);
        // Less than half a frame would run no frame at all.
        if (out.seconds && *out.seconds < out.frameTime * 0.5)
            throw CLI::ValidationError(seconds->get_name(), "must be at least half the frame time (" +
                                                               std::to_string(out.frameTime) + " s), got '" +
                                                               seconds->results().front() + "'");
    } catch (const CLI::CallForHelp&) {
        // CLI11 signals help and version with exceptions derived from ParseError, so these two
        // handlers must stay ahead of the general one; there, their exit code 0 would be turned
        // into 2.
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::cout << app.version() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "arena: " << e.what() << "\n\n" << app.help();
        // Never returns 0 here, since the caller would take that for success.
        return e.get_exit_code() != 0 ? e.get_exit_code() : 2;
    }
    // True even for "--seed 0", so RunGame uses that 0 as the seed instead of the clock, and a
    // replay's recorded seed doesn't replace it.
    out.seedGiven = seed->count() > 0;
    return std::nullopt;
}
