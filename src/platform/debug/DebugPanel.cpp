/*
 * Measures frame costs and draws them in an ImGui window with the registered options and
 * world-space views. Open takes a baseline of the engine's stage times and registers Draw as an
 * overlay; from then on Simulate calls Measure each frame, and Draw shows the latest finished
 * averages. Simulate also handles the toggle button and a close asked for in the window, which
 * Draw merely records. Views draw through WorldLines, which projects their lines with the main
 * camera.
 */
#include "platform/debug/DebugPanel.h"

#include <algorithm>

#include <imgui.h>

#include "platform/base/Log.h"
#include "platform/debug/DebugOptionRegistry.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavWorld.h"
#include "platform/render/Camera.h"
#include "platform/uidraw/UiRenderer.h"

namespace arena::debug {

namespace {

constexpr double kAverageSeconds = 0.5;
constexpr float kNearW = 0.05f; // clip-space w below which a point counts as behind the eye
// The most recently constructed panel; a destructor clears it only if it still points to that
// panel, so an older one going away does not unset a newer one.
DebugPanel* gCurrent = nullptr;

ImU32 ToImColor(const Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

} // namespace

void WorldLines::Begin(ImDrawList* list, const Camera* camera, Vec2 display) {
    // Without a camera or with an empty display the list stays null, which makes Line a no-op and
    // keeps the aspect ratio below from dividing by zero.
    _list = camera && display.x > 0 && display.y > 0 ? list : nullptr;
    if (!_list) return;
    _display = display;
    _viewProjection = camera->ProjectionMatrix(display.x / display.y) * camera->ViewMatrix();
}

// Clips in clip space before dividing by w, since a point behind the eye would project to a
// mirrored position. With w of -0.95 at one end and 1.05 at the other, the factor is 1.0 / 2.0,
// and the cut point lands halfway at w 0.05.
void WorldLines::Line(const Vec3& a, const Vec3& b, const Color& color, float thickness) {
    if (!_list) return;
    Vec4 p = _viewProjection * Vec4(a, 1), q = _viewProjection * Vec4(b, 1);
    if (p.w < kNearW && q.w < kNearW) return;
    // Cut the part behind the eye.
    if (p.w < kNearW) p = q + (p - q) * ((q.w - kNearW) / (q.w - p.w));
    else if (q.w < kNearW) q = p + (q - p) * ((p.w - kNearW) / (p.w - q.w));
    // Maps -1..1 to pixels and flips y, since screen y grows downwards: y of 1 lands on the top
    // edge, 0 in the middle.
    auto toScreen = [&](const Vec4& c) {
        return ImVec2((c.x / c.w * 0.5f + 0.5f) * _display.x, (0.5f - c.y / c.w * 0.5f) * _display.y);
    };
    _list->AddLine(toScreen(p), toScreen(q), ToImColor(color), thickness);
}

DebugPanel::DebugPanel(UiRenderer* ui) : _ui(ui), _toggle(Input::Button(Input::kDebugPanel)) {
    gCurrent = this;
    AddView("Navigation mesh", [this](WorldLines& lines) { DrawNavMesh(lines); });
}

DebugPanel::~DebugPanel() {
    if (gCurrent == this) gCurrent = nullptr;
}

DebugPanel* DebugPanel::Current() { return gCurrent; }

void DebugPanel::Open() {
    if (_open) return;
    _open = true;
    if (Engine* e = Engine::TryCurrent()) {
        // Remembered so that Close switches profiling off only if it was off before.
        _profilingBefore = e->Profiling();
        if (!_profilingBefore) e->SetProfiling(true);
        // Measure works with differences from the last reading, so starting from the present
        // values keeps time before opening out of the first average.
        _last = e->Profile();
        _lastReal = e->GetClock().realTime;
    }
    _sum = {};
    _sumFrames = 0;
    _sumSeconds = 0;
    // The callback holds this panel, so the overlay has to be removed before the panel goes away;
    // Close does that.
    if (_ui) _overlay = _ui->AddOverlay([this] { Draw(); });
    Log::Info("debug panel opened");
}

void DebugPanel::Close() {
    if (!_open) return;
    _open = false;
    if (_ui && _overlay >= 0) _ui->RemoveOverlay(_overlay);
    _overlay = -1;
    if (Engine* e = Engine::TryCurrent(); e && !_profilingBefore) e->SetProfiling(false);
}

void DebugPanel::AddView(std::string name, DrawWorld draw) { _views.push_back({std::move(name), std::move(draw), false}); }

void DebugPanel::SetViewShown(const std::string& name, bool shown) {
    for (View& v : _views)
        if (v.name == name) v.shown = shown;
}

void DebugPanel::Simulate(float /*dt*/) {
    if (Input::GetButtonDown(_toggle)) Toggle();
    // Close does nothing on a closed panel, so the button and the close box taken up in the same
    // frame do no harm together.
    if (_closeRequested) {
        _closeRequested = false;
        Close();
    }
    if (_open) Measure();
}

void DebugPanel::Shutdown() {
    // Comes before clearing the views, as the overlay's Draw walks them.
    Close();
    _views.clear();
}

// Sums the growth of the stage times since the previous frame and publishes an average once
// kAverageSeconds of real time have passed. For 30 frames in 0.5 s with 0.06 s of physics, the
// factor is 33.3, giving about 16.7 ms per frame and 2 ms of physics.
void DebugPanel::Measure() {
    Engine* e = Engine::TryCurrent();
    if (!e) return;
    const StageTimes& p = e->Profile();
    const double real = e->GetClock().realTime;
    _sum.frame += real - _lastReal;
    _sum.physics += (p.physicsHooks - _last.physicsHooks) + (p.physics - _last.physics);
    _sum.crowd += p.simulate - _last.simulate;
    _sum.sequences += p.sequences - _last.sequences;
    _sum.scripts += (p.firstFrame - _last.firstFrame) + (p.frameHooks - _last.frameHooks) + (p.afterFrame - _last.afterFrame);
    _sum.render += p.render - _last.render;
    _sumSeconds += real - _lastReal;
    ++_sumFrames;
    _last = p;
    _lastReal = real;
    if (_sumSeconds >= kAverageSeconds && _sumFrames > 0) {
        const double k = 1000.0 / _sumFrames; // seconds summed -> milliseconds per frame
        // The values follow the declaration order of FrameSplit's fields; reordering those would
        // silently swap the figures.
        _split = {_sum.frame * k, _sum.physics * k, _sum.crowd * k, _sum.sequences * k, _sum.scripts * k, _sum.render * k};
        _sum = {};
        _sumFrames = 0;
        _sumSeconds = 0;
    }
}

void DebugPanel::DrawNavMesh(WorldLines& lines) {
    Engine* e = Engine::TryCurrent();
    NavWorld* world = e ? e->GetSystem<NavWorld>() : nullptr;
    NavMesh* mesh = world ? world->Mesh() : nullptr;
    if (!mesh || !mesh->Valid()) return;
    // The mesh address and polygon count together decide whether the cached outline still fits;
    // the address is only compared, never followed.
    if (mesh != _navMeshOf || mesh->PolygonCount() != _navPolys) {
        mesh->OutlineEdges(_navEdges); // again only when the mesh changes
        _navMeshOf = mesh;
        _navPolys = mesh->PolygonCount();
    }
    const Color colour{0.2f, 0.9f, 1.0f, 0.55f};
    const Vec3 lift(0, 0.05f, 0); // just above the floor it lies on
    // The points come in pairs, one line each, so 6 points draw 3 lines. Writing i + 1 < size()
    // avoids the unsigned wrap that size() - 1 would give on an empty list.
    for (std::size_t i = 0; i + 1 < _navEdges.size(); i += 2) lines.Line(_navEdges[i] + lift, _navEdges[i + 1] + lift, colour, 1.0f);
}

void DebugPanel::Draw() {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    bool anyView = false;
    for (const View& v : _views) anyView |= v.shown;
    if (anyView) {
        WorldLines lines;
        // The background list puts the lines behind the ImGui windows, so the panel stays readable
        // over them.
        lines.Begin(ImGui::GetBackgroundDrawList(), Camera::Main(), Vec2(display.x, display.y));
        for (View& v : _views)
            if (v.shown && lines.Ready()) v.draw(lines);
    }

    // Position and size apply only on first use, so a window the user has moved or resized is not
    // pulled back.
    ImGui::SetNextWindowPos(ImVec2(display.x * 0.68f, display.y * 0.02f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(display.x * 0.3f, display.y * 0.9f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.85f);
    bool keepOpen = true;
    if (ImGui::Begin("Debug (F1)", &keepOpen)) {
        // The game's atlas is rasterised large for the interface; the panel reads smaller.
        ImGui::SetWindowFontScale(std::clamp(display.y / 1600.0f, 0.4f, 1.0f));
        if (ImGui::CollapsingHeader("Frame", ImGuiTreeNodeFlags_DefaultOpen)) {
            const FrameSplit& s = _split;
            // Frames per second is the inverse of the average, 20 ms giving 50; before the first
            // average the frame time is 0 and is shown as 0 fps.
            ImGui::Text("frame %.2f ms (%.0f fps)", s.frame, s.frame > 0 ? 1000.0 / s.frame : 0.0);
            const struct {
                const char* name;
                double ms;
            } parts[] = {{"physics", s.physics}, {"crowd", s.crowd}, {"sequences", s.sequences}, {"scripts", s.scripts}, {"render", s.render}};
            for (const auto& part : parts) {
                // The stage's fraction of the whole frame: 4 ms of 16 ms fills a quarter of the
                // bar.
                const float share = s.frame > 0 ? static_cast<float>(part.ms / s.frame) : 0.0f;
                ImGui::ProgressBar(share, ImVec2(ImGui::GetContentRegionAvail().x * 0.5f, 0), "");
                ImGui::SameLine();
                ImGui::Text("%-9s %.3f ms", part.name, part.ms);
            }
        }
        const auto& categories = OptionRegistry::Instance().Categories();
        for (std::size_t c = 0; c < categories.size(); ++c) {
            const OptionRegistry::Category& category = categories[c];
            // ImGui derives widget ids from labels, so the category and option indices keep equal
            // labels apart; each PushID needs its PopID.
            ImGui::PushID(static_cast<int>(c));
            if (ImGui::CollapsingHeader(category.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
                for (std::size_t i = 0; i < category.options.size(); ++i) {
                    const Option& o = category.options[i];
                    ImGui::PushID(static_cast<int>(i));
                    // A number without a read function shows 0, and a button without an invoke
                    // function can be pressed but does nothing.
                    if (o.kind == Option::Kind::Number) ImGui::Text("%s: %g", o.Label().c_str(), o.read ? o.read() : 0.0);
                    else if (ImGui::Button(o.Label().c_str()) && o.invoke) o.invoke();
                    ImGui::PopID();
                }
            }
            ImGui::PopID();
        }
        // The check boxes write straight into the views' flags, which the next Draw reads at its
        // start.
        if (ImGui::CollapsingHeader("Views", ImGuiTreeNodeFlags_DefaultOpen))
            for (View& v : _views) ImGui::Checkbox(v.name.c_str(), &v.shown);
    }
    // ImGui requires End after every Begin, even one that returned false for a collapsed window,
    // so it stands outside the block.
    ImGui::End();
    // Closing removes this overlay: do it when the overlays are done, next frame.
    if (!keepOpen) _closeRequested = true;
}

} // namespace arena::debug
