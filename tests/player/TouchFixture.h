/*
 * Builds a scene holding the HUD's touch controls and turns plain screen points into SDL events,
 * so a test can drive fingers, mouse and keys and read the outcome from Input or from the
 * controls. SetUp runs one frame after building the HUD and only then fetches the stick and the
 * look zone, and sets the game status last. Points have y up from the bottom edge; the helpers
 * flip them to SDL's y-down form. The engine and its systems belong to each test, while Input is
 * global and is reset on both sides.
 */
#pragma once
// The game window's touch controls on a 1000 x 500 pixel screen (canvas
// scale 1; the window is 500 x 250 units, so mouse coordinates are halved),
// fed with hand-made SDL events through the InputSystem as a phone or a
// desktop would send them. The stick's area is x 0..450, the look area
// x 450..1000.
#include <SDL.h>
#include <gtest/gtest.h>

#include "content/TouchControlsBuild.h"
#include "content/UiBuild.h"
#include "match/Interface.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Ui.h"
#include "player/Joystick.h"
#include "player/LookZone.h"
#include "player/PlayerJoystick.h"

namespace arena::test {

class TouchControlsTest : public ::testing::Test {
protected:
    static constexpr float kW = 1000, kH = 500;
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        Input::Reset();
        Canvas::SetScreenSize(Vec2(kW, kH));
        input.SetScreen(Vec2(kW, kH), Vec2(kW / 2, kH / 2));
        engine.GetScene().CreateObject("Interface")->AddComponent<Interface>();
        Canvas* canvas = Ui::CreateCanvas(engine.GetScene(), "Canvas");
        canvas->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
        hud = Content::Ui::Panel(canvas->Owner(), "Hud", Content::Ui::Stretch());
        Content::BuildTouchControls(hud);
        engine.Frame(kFrame); // first frames: the stick hides
        stick = PlayerJoystick::Instance();
        look = LookZone::Instance();
        ASSERT_TRUE(stick && look);
        stick->Interactive = true;
        Interface::SetGameStatus(StatusOfGame::Game);
    }
    void TearDown() override {
        // A test may leave the mouse captured; it is released while the input system still exists,
        // since members are destroyed after TearDown.
        input.SetMouseCaptured(false);
        Input::Reset();
    }

    // SDL gives finger positions as fractions from the top left: (250, 100) becomes x 0.25 and y 1
    // - 0.2 = 0.8. The touch device is the same for every finger, so only fingerId tells them
    // apart.
    void Finger(Uint32 type, SDL_FingerID finger, Vec2 screen) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = finger;
        e.tfinger.x = screen.x / kW;
        e.tfinger.y = 1 - screen.y / kH;
        input.HandleEvent(e);
    }
    void Down(SDL_FingerID f, Vec2 p) { Finger(SDL_FINGERDOWN, f, p); }
    void Move(SDL_FingerID f, Vec2 p) { Finger(SDL_FINGERMOTION, f, p); }
    void Up(SDL_FingerID f, Vec2 p) { Finger(SDL_FINGERUP, f, p); }
    // Pixel (600, 100) becomes window position (300, 200); the cast drops the half unit of an odd
    // pixel.
    void MouseButton(Uint32 type, Uint8 button, Vec2 screen) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = static_cast<int>(screen.x / 2);
        e.button.y = static_cast<int>((kH - screen.y) / 2);
        input.HandleEvent(e);
    }
    // The pointer stays at the window's centre and only the relative motion varies. Positive yrel
    // is downwards in SDL.
    void MouseMotion(int xrel, int yrel) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = 250;
        e.motion.y = 125;
        e.motion.xrel = xrel;
        e.motion.yrel = yrel;
        input.HandleEvent(e);
    }
    void Key(SDL_Scancode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = key;
        input.HandleEvent(e);
    }

    static Vec2 Axes() { return Vec2(Input::GetAxis(Input::kHorizontal), Input::GetAxis(Input::kVertical)); }
    GameObject* StickShown() { return engine.GetScene().Find("Stick"); } // only active objects are found
    RectTransform* Knob() {
        GameObject* k = engine.GetScene().Find("Knob");
        return k ? RectTransform::Of(k) : nullptr;
    }
    Joystick* Handle() {
        GameObject* k = engine.GetScene().Find("Knob");
        return k ? k->GetComponent<Joystick>() : nullptr;
    }

    // The order matters: the systems are made by the engine above them, and the input system takes
    // the address of the event system.
    Engine engine;
    UiEventSystem& events = engine.AddSystem<UiEventSystem>();
    InputSystem& input = engine.AddSystem<InputSystem>(&events);
    GameObject* hud = nullptr;
    PlayerJoystick* stick = nullptr;
    LookZone* look = nullptr;
};

} // namespace arena::test
