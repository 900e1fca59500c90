// Contexts, screenshots, Dear ImGui, window events and frame pacing.
#include "RenderFixture.h"

#include <SDL.h>
#include <imgui.h>
#include <stb_image.h>
#include <unistd.h>

#include "platform/window/FramePacer.h"
#include "platform/window/ImGuiLayer.h"
#include "platform/window/Window.h"

namespace arena::test {
namespace {

using ContextRender = RenderTest;

// Carries drawn frames out to a PNG file, to OpenGL ES contexts and to Dear ImGui, then checks the
// events a window reports and the deadlines a frame pacer picks. The GL tests draw a small scene
// or overlay, read the pixels back and sample a few known spots. The current GL context and
// RenderSettings outlive a single test, so a test that makes its own context or window gives the
// shared context back at the end, and the ES scene tests reset the settings too. Those tests keep
// their engine in an inner block, so it is destroyed while its context still exists.
TEST_F(ContextRender, ScreenshotWritesAPngThatDecodesToTheTargetSize) {
    AddCamera({0, 1.5f, -6});
    AddBox({0, 1.5f, 0}, Vec3(1.5f), {0.9f, 0.1f, 0.1f, 1});
    Draw();
    // The process id keeps test processes running side by side from writing and deleting the same
    // file.
    const std::string path = (std::filesystem::temp_directory_path() / ("arena_shot_" + std::to_string(getpid()) + ".png")).string();
    ASSERT_TRUE(Renderer().Screenshot(path));
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb_image return four bytes a pixel whatever the file holds, which the
    // offsets below count on; n only receives the file's own channel count.
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr) << stbi_failure_reason();
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // Same orientation as the frame: the red box in the middle, sky on top.
    const unsigned char* mid = png + ((h / 2) * w + w / 2) * 4;
    EXPECT_TRUE((Rgb{mid[0], mid[1], mid[2]}).RedDominant());
    EXPECT_TRUE((Rgb{png[0], png[1], png[2]}).Near(ToRgb(kSky), 2));
    EXPECT_EQ(png[3], 255);
    stbi_image_free(png);
    std::filesystem::remove(path);
    // A path that cannot be opened must come back as false, not as an exception.
    EXPECT_FALSE(Renderer().Screenshot("/nonexistent-folder/shot.png"));
}

TEST(GlesContext, SceneShadersRunOnOpenGlEs3) {
    // SDL reads this variable when its video part starts, so it is set before the context is made;
    // the 1 replaces a value already there.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::unique_ptr<HeadlessGl> gl;
    try {
        gl = std::make_unique<HeadlessGl>(64, 48, ContextOptions{true, true, true});
    } catch (const std::exception& e) {
        // FAIL also returns from the test, so the code below is not reached with a null gl.
        FAIL() << "no OpenGL ES context: " << e.what();
    }
    EXPECT_TRUE(gl->IsGles()) << gl->Description();
    // The scene has no light object, so white ambient light is what lets the box show its red.
    RenderSettings::Current().ambientColor = {1, 1, 1, 1};
    {
        Engine engine;
        auto& render = engine.AddSystem<RenderSystem>(&engine.GetScene());
        render.SetTarget(gl->Target());
        GameObject* cam = engine.GetScene().CreateObject("Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 0, -5});
        cam->AddComponent<Camera>()->SetClearColor({0, 0, 0, 1});
        GameObject* box = engine.GetScene().CreateObject("Box");
        Material red;
        red.color = {1, 0, 0, 1};
        box->AddComponent<MeshRenderer>(MeshKind::Box, red);
        engine.Frame(1.0f / 60);
        const std::vector<unsigned char> px = gl->ReadPixels();
        // Row 24, column 32 of the 64 by 48 picture, its middle: (24 * 64 + 32) * 4 = byte 6272.
        const unsigned char* mid = px.data() + (24 * 64 + 32) * 4;
        EXPECT_TRUE((Rgb{mid[0], mid[1], mid[2]}).RedDominant()) << Rgb{mid[0], mid[1], mid[2]};
    }
    RenderSettings::Reset();
    gl.reset();
    // This test runs without the fixture, so the shared context may not exist.
    if (RenderTest::s_gl) RenderTest::s_gl->MakeCurrent();
}

TEST(GlesContext, TheSunCastsShadowsOnOpenGlEs3) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::unique_ptr<HeadlessGl> gl;
    try {
        gl = std::make_unique<HeadlessGl>(128, 96, ContextOptions{true, true, true});
    } catch (const std::exception& e) {
        FAIL() << "no OpenGL ES context: " << e.what();
    }
    ASSERT_TRUE(gl->IsGles()) << gl->Description();
    RenderSettings::Reset();
    {
        Engine engine;
        auto& render = engine.AddSystem<RenderSystem>(&engine.GetScene());
        render.SetTarget(gl->Target());
        GameObject* camObject = engine.GetScene().CreateObject("Camera");
        camObject->SetTag("MainCamera");
        camObject->GetTransform().SetPosition({0, 5, -5});
        camObject->GetTransform().SetEulerAngles({40, 0, 0});
        Camera* cam = camObject->AddComponent<Camera>();
        GameObject* sun = engine.GetScene().CreateObject("Sun");
        // Pitch 60 points the light down and yaw 180 turns it towards -Z, so shadows fall on the
        // camera's side of the pillar, where they can be seen.
        sun->GetTransform().SetEulerAngles({60, 180, 0});
        sun->AddComponent<DirectionalLight>();
        // The floor's top lies at -0.5 + 0.5 = 0, and the pillar stands on it from height 0 to 2.
        for (const auto& [centre, size] : {std::pair{Vec3(0, -0.5f, 0), Vec3(20, 1, 20)}, std::pair{Vec3(0, 1, 0), Vec3(1, 2, 1)}}) {
            GameObject* box = engine.GetScene().CreateObject("Box");
            box->GetTransform().SetPosition(centre);
            box->GetTransform().SetLocalScale(size);
            box->AddComponent<MeshRenderer>(MeshKind::Box, Material{});
        }
        engine.Frame(1.0f / 60);
        const std::vector<unsigned char> px = gl->ReadPixels();
        const auto green = [&](const Vec3& world) {
            const Vec3 vp = cam->WorldToViewportPoint(world, 128.0f / 96.0f);
            // Viewport y grows upwards while pixel rows run down, hence 1 - vp.y. The clamp covers
            // the far edge: vp.x = 1 would give column 128, one past the end.
            const int x = std::clamp(int(vp.x * 128), 0, 127), y = std::clamp(int((1 - vp.y) * 96), 0, 95);
            return int(px[(static_cast<std::size_t>(y) * 128 + static_cast<std::size_t>(x)) * 4 + 1]);
        };
        EXPECT_GT(render.Stats().shadowCasters, 0);
        // The 2 m pillar throws a shadow 2 / tan 60 = 1.15 m long from its face at z = -0.5, so to
        // about z = -1.65. The point at z = -1.1 lies inside it; the one at x = 2.5 is well to the
        // side, on the same floor in full sun.
        EXPECT_LT(green({0, 0, -1.1f}), green({2.5f, 0, -1.1f}) * 3 / 4);
    }
    RenderSettings::Reset();
    gl.reset();
    if (RenderTest::s_gl) RenderTest::s_gl->MakeCurrent();
}

TEST_F(ContextRender, ImGuiFontAtlasHoldsOnlyTheTextsCharactersAndDrawsIntoTheTarget) {
    for (bool gles : {false, true}) {
        SCOPED_TRACE(gles ? "OpenGL ES" : "desktop GL");
        auto gl = std::make_unique<HeadlessGl>(200, 100, ContextOptions{true, gles, true}, true);
        ImGuiLayer* gui = gl->Gui();
        ASSERT_NE(gui, nullptr);
        gui->BuildFontAtlas("开始游戏 Play", 24);
        ASSERT_NE(gui->Font(), nullptr);
        // The lookup without fallback returns null for a missing glyph; the plain one would hand
        // back the substitute glyph and hide the absence.
        EXPECT_NE(gui->Font()->FindGlyphNoFallback(0x5F00), nullptr); // 开
        EXPECT_NE(gui->Font()->FindGlyphNoFallback(0x00E9), nullptr); // é, Latin-1
        EXPECT_EQ(gui->Font()->FindGlyphNoFallback(0x4E2D), nullptr); // 中: not in the text
        EXPECT_LE(gui->AtlasWidth() * gui->AtlasHeight(), 1024 * 1024);

        gui->BeginFrame();
        ImGui::GetForegroundDrawList()->AddRectFilled(ImVec2(10, 10), ImVec2(60, 60), IM_COL32(0, 255, 0, 255));
        ImGui::GetForegroundDrawList()->AddText(ImVec2(100, 20), IM_COL32(255, 255, 255, 255), "开始");
        gui->EndFrame(gl->Target());
        const std::vector<unsigned char> px = gl->ReadPixels();
        const unsigned char* inRect = px.data() + (30 * 200 + 30) * 4;
        EXPECT_TRUE((Rgb{inRect[0], inRect[1], inRect[2]}).Near({0, 255, 0}, 2)) << Rgb{inRect[0], inRect[1], inRect[2]};
        int white = 0;
        // Two characters of 24 pixels starting at (100, 20) end near x = 148, y = 44, so this
        // window holds them and leaves out the rectangle, which stops at x = 60.
        for (int y = 15; y < 50; ++y)
            for (int x = 95; x < 160; ++x) white += px[(y * 200 + x) * 4] > 200 ? 1 : 0;
        EXPECT_GT(white, 30) << "the Chinese glyphs were drawn";
    }
    // Each pass destroys its own context, so the shared one must be current again for the next
    // fixture test.
    s_gl->MakeCurrent();
}

TEST(WindowEvents, PollReportsQuitFocusAndPauseAndFeedsListeners) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowSettings settings;
    settings.width = 320;
    settings.height = 200;
    settings.hidden = true;
    settings.context.offscreen = true;
    std::unique_ptr<Window> window;
    try {
        window = std::make_unique<Window>(settings);
    } catch (const std::exception& e) {
        FAIL() << "no window: " << e.what();
    }
    EXPECT_EQ(window->Width(), 320);
    int seen = 0;
    const int id = window->AddEventListener([&](const SDL_Event& e) { seen += e.type == SDL_FINGERDOWN; });
    window->PollEvents(); // whatever the driver queued at start

    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    SDL_PushEvent(&e);
    // SDL_Event is a union: without clearing, bytes of the event before could be read as fields of
    // the next.
    e = {};
    e.type = SDL_WINDOWEVENT;
    // The focus event carries this window's id, as a real one would.
    e.window.windowID = SDL_GetWindowID(window->Native());
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&e);
    WindowEvents ev = window->PollEvents();
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(ev.quit);
    EXPECT_TRUE(ev.focusChanged);
    EXPECT_FALSE(ev.focused);
    EXPECT_TRUE(ev.pauseChanged);
    EXPECT_TRUE(ev.paused);

    window->RemoveEventListener(id);
    e = {};
    e.type = SDL_FINGERDOWN;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    ev = window->PollEvents();
    EXPECT_EQ(seen, 1) << "a removed listener hears nothing";
    EXPECT_TRUE(ev.quit);
    EXPECT_FALSE(ev.focusChanged) << "no change reported twice";
    // Paused is a lasting state and survives a poll with no pause event, while the changed flags
    // speak only for the latest poll.
    EXPECT_TRUE(ev.paused);
    window.reset();
    if (RenderTest::s_gl) RenderTest::s_gl->MakeCurrent();
}

TEST(FramePacing, DeadlinesKeepACadenceAndNeverRushToCatchUp) {
    using namespace std::chrono;
    using C = FramePacer::Clock;
    const C::time_point t0{};
    const C::duration period = duration_cast<C::duration>(microseconds(16667));
    struct Case {
        const char* name;
        C::duration readyAt; // when the frame is ready, after t0
        C::duration expected;
    } cases[] = {
        {"early: waits for the next slot", microseconds(2000), period},
        {"slightly late: keeps the slot (no wait)", period + microseconds(3000), period},
        {"over a period late: starts afresh", period * 2 + microseconds(1), period * 2 + microseconds(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the last deadline at 0 and a period of 16667 us: ready at 2000 gives 16667; ready
        // at 19667 still gives 16667, already past, so the cadence holds; ready at 33335 is 16668
        // past that slot, more than a period, so the new deadline is 33335 itself.
        EXPECT_EQ(FramePacer::NextDeadline(t0, t0 + c.readyAt, period) - t0, c.expected);
    }
    FramePacer unlimited(0);
    EXPECT_EQ(unlimited.TargetFrameRate(), 0);
    EXPECT_GE(unlimited.Wait(), 0.0f);
}

} // namespace
} // namespace arena::test
