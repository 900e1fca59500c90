#pragma once
// The in-game debug panel: an engine system that, once opened, draws a Dear
// ImGui window over the game with
//   - the frame: frame time and its split into physics, crowd (the
//     navigation simulation), sequences, scripts (frame and after-frame
//     hooks) and render, averaged over half a second;
//   - the option containers of the OptionRegistry by category: numbers read
//     each frame, buttons pressed on a click;
//   - developer views, each a check box; a checked view draws world-space
//     lines over the scene (the navigation mesh is built in; others are
//     added with AddView).
//
// Opened and closed by the input button Input::kDebugPanel (F1, a third
// finger down) or Open/Close. While closed it costs one button read per
// frame: no overlay, no drawing, profiling as it was.
//
// Add it after the UiRenderer (it draws through the renderer's overlays);
// without one (headless) it opens and closes but draws nothing.
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

struct ImDrawList;

namespace arena {

class UiRenderer;
class Camera;

namespace debug {

// Lines in the world, drawn over the frame from the main camera.
class WorldLines {
public:
    void Begin(ImDrawList* list, const Camera* camera, Vec2 display);
    bool Ready() const { return _list != nullptr; }
    // RGBA 0..1.
    void Line(const Vec3& a, const Vec3& b, const Color& color, float thickness = 1.5f);

private:
    ImDrawList* _list = nullptr;
    Mat4 _viewProjection{1};
    Vec2 _display{0};
};

class DebugPanel final : public EngineSystem {
public:
    using DrawWorld = std::function<void(WorldLines&)>;
    // `ui` may be null (headless); it must outlive the panel.
    explicit DebugPanel(UiRenderer* ui);
    ~DebugPanel() override;

    static DebugPanel* Current();

    bool IsOpen() const { return _open; }
    void Open();
    void Close();
    void Toggle() { _open ? Close() : Open(); }

    // A developer view listed with a check box (off at first).
    void AddView(std::string name, DrawWorld draw);
    void SetViewShown(const std::string& name, bool shown);

    // The last half second's averages, milliseconds per frame (while open).
    struct FrameSplit {
        double frame = 0, physics = 0, crowd = 0, sequences = 0, scripts = 0, render = 0;
    };
    const FrameSplit& Split() const { return _split; }

    void Simulate(float dt) override;
    void Shutdown() override;

private:
    struct View {
        std::string name;
        DrawWorld draw;
        bool shown = false;
    };
    void Draw();
    void DrawNavMesh(WorldLines& lines);
    void Measure();

    UiRenderer* _ui;
    ButtonId _toggle;
    bool _open = false;
    bool _closeRequested = false; // the window's close box, taken up next frame
    int _overlay = -1;
    bool _profilingBefore = false;
    std::vector<View> _views;
    std::vector<Vec3> _navEdges;
    const void* _navMeshOf = nullptr;
    int _navPolys = -1;
    StageTimes _last{};
    double _lastReal = 0;
    FrameSplit _sum{}, _split{};
    int _sumFrames = 0;
    double _sumSeconds = 0;
};

} // namespace debug
} // namespace arena
