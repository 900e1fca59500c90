// Events through a real window on SDL's off-screen driver: pushed into SDL's
// queue, pumped by Window::PollEvents, delivered by the window listener.
#include <cstdlib>
#include <memory>

#include "InputFixture.h"
#include "platform/window/Window.h"

namespace arena::test {
namespace {

// Owns a real window and an engine listening to it, unlike the shared fixture, which hands events
// straight to the InputSystem. Events pushed here have no effect until PollEvents is called.
class WindowEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its video driver when video starts, so this must come before the window is
        // made.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Input::Reset();
        WindowSettings s;
        s.width = 640;
        s.height = 360;
        s.hidden = true;
        s.vsync = false;
        s.context.offscreen = true;
        try {
            window = std::make_unique<Window>(s);
        } catch (const std::exception& e) {
            // Skipping returns from SetUp and leaves engine empty. TearDown still runs, and
            // resetting empty pointers does nothing.
            GTEST_SKIP() << "no off-screen window: " << e.what();
        }
        engine = std::make_unique<Engine>();
        events = &engine->AddSystem<UiEventSystem>();
        input = &engine->AddSystem<InputSystem>();
        // A size the window does not have, so the first test can tell that AttachWindow replaced
        // it.
        Canvas::SetScreenSize(Vec2(1, 1));
        input->AttachWindow(*window);
    }
    void TearDown() override {
        engine.reset(); // detaches from the window before it goes
        window.reset();
    }

    // SDL copies the event into its queue. A result of 1 means queued, 0 filtered out, and a
    // negative value an error.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static SDL_Event FingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    // Both point into systems the engine owns and dangle once it is reset.
    UiEventSystem* events = nullptr;
    InputSystem* input = nullptr;
};

TEST_F(WindowEventsTest, AttachingTakesTheWindowsScreenSizeAndResizesFollow) {
    EXPECT_EQ(Canvas::ScreenSize(), Vec2(window->Width(), window->Height()));
    SDL_SetWindowSize(window->Native(), 800, 400);
    window->PollEvents();
    EXPECT_EQ(Canvas::ScreenSize(), Vec2(800, 400));
    EXPECT_EQ(input->ScreenPixels(), Vec2(800, 400));
}

TEST_F(WindowEventsTest, PushedFingerEventsClickAButtonThroughTheWindowsQueue) {
    Canvas* canvas = Ui::CreateCanvas(engine->GetScene(), "Canvas");
    canvas->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    RectTransform* rt = Ui::CreateElement("button", *canvas->GetRect());
    const Vec2 screen = Canvas::ScreenSize();
    // The top-left quarter of the screen (SDL's y grows downwards).
    rt->Place(Vec2(0, 1), Vec2(0, 0), screen * 0.5f, Vec2(0, 1));
    rt->Owner()->AddComponent<Image>();
    auto* button = rt->Owner()->AddComponent<Button>();
    int clicks = 0;
    button->OnClick.Subscribe([&] { ++clicks; });

    Push(FingerEvent(SDL_FINGERDOWN, 11, 0.25f, 0.25f));
    // The finger drifts slightly but lifts inside the button, which spans 0 to 0.5 on both axes,
    // so it still counts as a click.
    Push(FingerEvent(SDL_FINGERUP, 11, 0.26f, 0.24f));
    Push(FingerEvent(SDL_FINGERDOWN, 12, 0.25f, 0.75f)); // the bottom-left quarter: no button
    Push(FingerEvent(SDL_FINGERUP, 12, 0.25f, 0.75f));
    // One call delivers all four events in the order pushed.
    window->PollEvents();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(input->FingersDown(), 0);
}

} // namespace
} // namespace arena::test
