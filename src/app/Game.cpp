#include "app/Game.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "analytics/AnalyticsServices.h"
#include "analytics/AnalyticsSettings.h"
#include "config/Configuration.h"
#include "config/ConfigurationNames.h"
#include "content/Content.h"
#include "content/DeveloperViews.h"
#include "content/HeadlessMatch.h"
#include "content/Viewer.h"
#include "match/KillLog.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/Utf8.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/debug/DebugPanel.h"
#include "platform/input/InputSystem.h"
#include "player/Autoplay.h"
#include "platform/input/InputTape.h"
#include "platform/render/RenderSystem.h"
#include "platform/uidraw/UiRenderer.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/window/FramePacer.h"
#include "platform/window/HeadlessGl.h"
#include "platform/window/MainLoop.h"
#include "platform/window/Window.h"
#include "save/Saves.h"
#include "ui/CustomNextbots.h"
#include "tools/DebugOptions.h"

namespace {

// Without a frame or time limit, a headless run plays this much game time.
constexpr double kDefaultHeadlessSeconds = 10.0;
// Wall time the analytics uploads get at the end of a run, seconds.
constexpr double kShutdownUploadSeconds = 1.0;
// The map of a match started by --side alone.
constexpr const char* kDefaultMap = "BigCity";

// An explicit frame count wins over seconds. Adding 0.5 before the cast rounds to the nearest
// frame: 1 s at 0.03 s per frame is 33.3 and gives 33, while a quotient just under 600 still gives
// 600.
std::uint64_t FramesToRun(const CommandLine& o) {
    if (o.frames) return *o.frames;
    const double seconds = o.seconds ? *o.seconds : kDefaultHeadlessSeconds;
    return static_cast<std::uint64_t>(seconds / o.frameTime + 0.5);
}

int Fail(const std::string& what) {
    std::cerr << "arena: error: " << what << "\n";
    return 1;
}

// What is wrong with the places the run will write to, before anything runs;
// empty when nothing is.
std::string CheckOutputPaths(const CommandLine& o) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!o.screenshot.empty()) {
        const fs::path file(o.screenshot);
        const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
        if (fs::is_directory(file, ec)) return "--screenshot " + o.screenshot + " is a folder, not a file";
        if (!fs::is_directory(folder, ec))
            return "--screenshot " + o.screenshot + ": " + folder.string() + (fs::exists(folder, ec) ? " is not a folder" : " does not exist");
    }
    if (!o.events.empty()) {
        const fs::path file(o.events);
        const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
        if (fs::is_directory(file, ec)) return "--events " + o.events + " is a folder, not a file";
        if (!fs::is_directory(folder, ec))
            return "--events " + o.events + ": " + folder.string() + (fs::exists(folder, ec) ? " is not a folder" : " does not exist");
    }
    if (!o.dataDir.empty()) {
        const fs::path dir(o.dataDir);
        if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) return "--data-dir " + o.dataDir + " is a file, not a folder";
        if (!fs::is_directory(dir, ec) && !fs::create_directories(dir, ec))
            return "--data-dir " + o.dataDir + " cannot be made: " + ec.message();
    }
    return {};
}

// A replay's seed, map, side and start-up frame time, where the command line
// gives none, so that the replay is the recorded run. Returns a refusal.
std::string TakeReplayHeader(const arena::InputReplay& replay, CommandLine& o) {
    const arena::InputReplay::Header& h = replay.GetHeader();
    if (!h.map.empty() && !ParseMapType(h.map)) return o.replay + ": map '" + h.map + "' is not a map of this game";
    if (!h.side.empty() && !ParsePlayerType(h.side)) return o.replay + ": side '" + h.side + "' is not a side of this game";
    if (h.seed && !o.seedGiven) {
        o.seed = *h.seed;
        o.seedGiven = true;
    }
    if (o.map.empty()) o.map = h.map;
    if (o.side.empty()) o.side = h.side;
    if (h.frameTime) o.frameTime = *h.frameTime;
    return {};
}

// The window's frame loop: real time, paced to the target frame rate (by the
// display in a browser). Owns its counters: in a browser it outlives RunGame.
class WindowLoop {
public:
    WindowLoop(arena::Engine& engine, arena::Window& window, const CommandLine& options, std::chrono::steady_clock::time_point started,
               arena::InputTape& tape)
        : _engine(engine), _window(window), _tape(tape), _started(started),
          _pacer(arena::MainLoopPacedByDisplay() ? 0 : (engine.TargetFrameRate() > 0 ? engine.TargetFrameRate() : 60)),
          _render(engine.GetSystem<arena::RenderSystem>()), _limit(options.frames ? *options.frames : 0),
          _seconds(options.seconds ? *options.seconds : 0) {}

    bool Events() {
        if (_engine.QuitRequested()) return false;
        const arena::WindowEvents events = _window.PollEvents();
        if (events.quit) return false;
        if (events.pauseChanged) _engine.SendPause(events.paused);
        if (events.focusChanged) _engine.SendFocus(events.focused);
        if (events.resized)
            if (auto* r = _engine.GetSystem<arena::RenderSystem>()) r->SetTarget(_window.Target());
        return true;
    }

    bool Frame() {
        float dt = _pacer.Wait();
        if (_tape.Active()) {
            const std::optional<float> taped = _tape.BeforeFrame(_engine, dt);
            if (!taped) return false;
            dt = *taped;
        }
        const auto frameStart = std::chrono::steady_clock::now();
        _engine.Frame(dt);
        _window.SwapBuffers();
        _workSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
        if (++_frames == 1)
            arena::Log::Info("first frame on screen {:.0f} ms after start",
                             std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _started).count());
        if (_render) _drawCalls += _render->Stats().drawCalls;
        const auto& clock = _engine.GetClock();
        return !((_limit && clock.frameCount >= _limit) || (_seconds > 0 && clock.time >= _seconds));
    }

    void Report() const {
        if (_frames > 0)
            arena::Log::Info("window: {} frames, {:.2f} ms of work per frame (simulation, drawing, swap), {:.1f} draw calls per frame",
                             _frames, 1000.0 * _workSeconds / static_cast<double>(_frames),
                             static_cast<double>(_drawCalls) / static_cast<double>(_frames));
    }

private:
    arena::Engine& _engine;
    arena::Window& _window;
    arena::InputTape& _tape;
    std::chrono::steady_clock::time_point _started;
    arena::FramePacer _pacer;
    const arena::RenderSystem* _render;
    std::uint64_t _limit;
    double _seconds;
    double _workSeconds = 0;
    long _frames = 0, _drawCalls = 0;
};

// A headless run on tape: the replay's frames (or `frames` of the fixed time).
void RunTaped(arena::Engine& engine, arena::InputTape& tape, std::uint64_t frames, float frameTime) {
    for (std::uint64_t i = 0; i < frames && !engine.QuitRequested(); ++i) {
        const std::optional<float> dt = tape.BeforeFrame(engine, frameTime);
        if (!dt) break;
        engine.Frame(*dt);
    }
}

// What a run holds. On the heap: a browser page keeps it after RunGame has
// returned, for the frames it runs. Members go in reverse order: the engine
// first (its renderer frees GL objects), the GL contexts after it.
struct Session {
    struct CloseEvents {
        ~CloseEvents() { KillLog::CloseFile(); }
    };
    arena::InputTape tape;
    std::unique_ptr<arena::HeadlessGl> offscreen;
    std::unique_ptr<arena::Window> window;
    CloseEvents closeEvents;
    std::optional<arena::Engine> engine; // made once the flags and assets are checked
};

} // namespace

int RunGame(const CommandLine& commandLine) {
    CommandLine options = commandLine;
    const auto session = std::make_shared<Session>();
    arena::InputTape& tape = session->tape;
    arena::Log::Init(options.logLevel);
    const auto started = std::chrono::steady_clock::now();
    if (const std::string problem = CheckOutputPaths(options); !problem.empty()) return Fail(problem);

    std::string tapeError;
    if (!options.replay.empty()) {
        if (!tape.LoadReplay(options.replay, tapeError)) return Fail(tapeError);
        if (const std::string refused = TakeReplayHeader(*tape.Replay(), options); !refused.empty()) return Fail(refused);
    }

    if (!options.assetsDir.empty()) arena::Resources::SetAssetsDirectory(options.assetsDir);
    const std::filesystem::path dataDir = options.dataDir.empty() ? arena::DefaultDataDirectory() : std::filesystem::path(options.dataDir);
    arena::OpenPlayerPrefs(dataDir);

    const std::uint64_t seed = options.seedGiven ? options.seed
                                                 : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    arena::SeedRandom(seed);
    arena::Log::Info("Nextbot Arena {} (seed {})", arena::Application::Version(), seed);
    Content::RegisterAll();

    std::unique_ptr<arena::HeadlessGl>& offscreen = session->offscreen;
    std::unique_ptr<arena::Window>& window = session->window;
    bool windowed = !options.headless && options.screenshot.empty();
    if (windowed && !arena::Window::DisplayAvailable()) {
        arena::Log::Info("no display: running headless");
        windowed = false;
    }
    try {
        if (!options.screenshot.empty())
            offscreen = std::make_unique<arena::HeadlessGl>(options.width, options.height, arena::ContextOptions{true, false, true}, !options.hideInterface);
        // The interface is laid out for the picture's size, as for a window of that size.
        if (offscreen) arena::Canvas::SetScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});
    } catch (const std::exception& e) {
        return Fail(std::string("no off-screen GL context for the screenshot: ") + e.what());
    }
    if (windowed) {
        try {
            arena::WindowSettings settings;
            settings.width = options.width;
            settings.height = options.height;
            window = std::make_unique<arena::Window>(settings);
            arena::Canvas::SetScreenSize({static_cast<float>(window->Width()), static_cast<float>(window->Height())});
        } catch (const std::exception& e) {
            arena::Log::Warn("no window ({}): running headless", e.what());
            windowed = false;
        }
    }

    AnalyticsSettings analytics;
    try {
        analytics = AnalyticsSettings::Load(arena::Resources::AssetsDirectory() / AnalyticsSettings::FileName);
    } catch (const arena::AssetError& e) {
        return Fail(e.what());
    }
    if (!options.analytics.empty()) {
        analytics.UseBaseUrl(options.analytics);
        arena::Log::Info("analytics: this run sends to {}", arena::RedactUrl(options.analytics));
    }
    if (!options.events.empty() && !KillLog::OpenFile(options.events)) return Fail("cannot write --events " + options.events);

    arena::Engine& engine = session->engine.emplace();
    try {
        Content::AddEngineSystems(engine, windowed);
    } catch (const arena::AssetError& e) {
        return Fail(e.what());
    }
    engine.AddSystem<AnalyticsServices>(analytics, dataDir / AnalyticsServices::OutboxFileName);
    if (windowed) {
        auto& render = engine.AddSystem<arena::RenderSystem>(&engine.GetScene());
        render.SetTarget(window->Target());
        auto& ui = engine.AddSystem<arena::UiRenderer>(*window->Gui(), render);
        // Hidden until F1 or a three-finger tap opens it.
        Content::AddDeveloperViews(engine.AddSystem<arena::debug::DebugPanel>(&ui));
        engine.AddSystem<arena::InputSystem>().AttachWindow(*window);
    } else if (tape.Active() || !options.record.empty()) {
        engine.AddSystem<arena::InputSystem>(); // a replay drives a headless run too
    }
    if (options.autoplay) {
        // The bot is an input source: it writes after the input layer has closed each frame.
        if (!engine.GetSystem<arena::InputSystem>()) engine.AddSystem<arena::InputSystem>();
        engine.AddSystem<Autoplay>();
    }

    try {
        const Configuration& config = Configuration::Data();
        arena::Log::Info("configuration loaded from {}: round {} s, {} nextbots",
                         (arena::Resources::AssetsDirectory() / "Configuration.json").string(), config.RoundTime(),
                         config.Nextbots().size());
    } catch (const arena::AssetError& e) {
        return Fail(e.what());
    }

    CustomNextbots::Load(options.nextbotsDir.empty() ? dataDir / CustomNextbots::kFolderName : std::filesystem::path(options.nextbotsDir));
    Orvik::Saves::EnsureLoaded();
    if (arena::PlayerPrefs().InMemoryOnly())
        arena::Log::Warn("player {} ({} coins), saved state kept in memory for this run only", arena::PrintableText(Orvik::Saves::PlayerName()),
                         Orvik::Saves::Coins());
    else
        arena::Log::Info("player {} ({} coins), saved state in {}", arena::PrintableText(Orvik::Saves::PlayerName()), Orvik::Saves::Coins(),
                         arena::PlayerPrefs().File().string());

    try {
        engine.GetScene().LoadScene(Content::kStartupScene);
        engine.Frame(options.frameTime); // builds the start-up scene
        DebugOptions::OnStartup();
        Content::RegisterWindowOptions();

        // The start-up scene's first frame opened the menu. --map or --side
        // skips it and starts a match at once (BigCity and Human by default).
        const bool shortcut = !options.map.empty() || !options.side.empty();
        const std::string mapName = !options.map.empty() ? options.map : kDefaultMap;
        if (shortcut) {
            const auto map = ParseMapType(mapName);
            const auto side = options.side.empty() ? std::optional(Configuration::PlayerType::Human) : ParsePlayerType(options.side);
            if (!map || !side || !HeadlessMatch::Start(*map, *side)) return Fail("cannot start a match on " + mapName);
            engine.Frame(options.frameTime); // the level's first frame spawns everybody
            HeadlessMatch::BeginRound();
        } else {
            arena::Log::Info("menu on screen {:.0f} ms after start",
                             std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        }
        // A person in a window plays from the eye; a screenshot shows the map unless told.
        const bool fromTheEye = options.camera == "player" || (options.camera.empty() && windowed);
        const auto view = fromTheEye ? Viewer::CameraView::Player : Viewer::CameraView::Overview;

        if (!options.record.empty()) {
            const std::string sideName = options.side.empty() && shortcut ? "Human" : options.side;
            const arena::InputRecorder::Header header{seed, shortcut ? mapName : std::string(), sideName, options.frameTime};
            if (!tape.OpenRecord(options.record, header, tapeError)) return Fail(tapeError);
        }
        if (arena::InputSystem* input = engine.GetSystem<arena::InputSystem>()) tape.Attach(*input);

        if (windowed) {
            if (options.spectate) Viewer::Spectate(engine);
            else if (shortcut) Viewer::UseCamera(engine, view);
            auto loop = std::make_shared<WindowLoop>(engine, *window, options, started, tape);
            // Each function holds the session, which outlives this call in a browser.
            arena::MainLoopTurn turn{[loop, session] { return loop->Events(); }, [loop, session] { return loop->Frame(); }};
            if (!arena::RunMainLoop(std::move(turn))) return 0; // the page runs the frames from here on
            loop->Report();
        } else {
            const bool limited = options.frames || options.seconds || !tape.Replaying();
            if (tape.Active()) RunTaped(engine, tape, limited ? FramesToRun(options) : UINT64_MAX, options.frameTime);
            else engine.RunFrames(FramesToRun(options), options.frameTime);
            if (offscreen) {
                if (!Viewer::Screenshot(engine, *offscreen, view, options.screenshot)) return Fail("could not write " + options.screenshot);
                arena::Log::Info("screenshot written to {}", options.screenshot);
            }
        }
        tape.Detach();
        if (!tape.Error().empty()) {
            if (tape.Replaying()) return Fail(tape.Error());
            arena::Log::Warn("{}", tape.Error());
        }
        engine.SendQuit();
        // What waits in the outbox goes now if the collectors answer at once;
        // the rest goes on the next start.
        if (AnalyticsServices* services = engine.GetSystem<AnalyticsServices>()) services->Drain(kShutdownUploadSeconds);
        // A recorded window run ends with the summary too, to compare with its replay.
        if (!windowed || tape.Recording()) std::cout << HeadlessMatch::Summary() << std::endl;
    } catch (const arena::AssetError& e) {
        return Fail(e.what());
    }

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const auto& clock = engine.GetClock();
    arena::Log::Info("ran {} frames, {:.2f} s of game time in {:.3f} s ({:.0f}x real time)", clock.frameCount, clock.time, wall,
                     wall > 0 ? clock.time / wall : 0.0);
    return 0;
}
