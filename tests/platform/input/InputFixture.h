#pragma once
// A 1000 x 500 pixel screen with one canvas at scale 1, an event system, and
// an InputSystem fed with hand-made SDL events. The window is 500 x 250
// units (a double-density screen), so mouse coordinates are scaled by 2.
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Ui.h"

namespace arena::test {

// Records the pointer events it receives.
class PointerLog : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IDragHandler,
                   public IPointerClickHandler {
public:
    void OnPointerDown(const PointerEventData& d) override { Add("down", d); }
    void OnPointerUp(const PointerEventData& d) override { Add("up", d); }
    void OnDrag(const PointerEventData& d) override { Add("drag", d); }
    void OnPointerClick(const PointerEventData& d) override { Add("click", d); }
    std::string Kinds() const {
        std::string s;
        for (const auto& e : entries) s += (s.empty() ? "" : " ") + e.first;
        return s;
    }
    std::vector<std::pair<std::string, PointerEventData>> entries;

private:
    void Add(const char* kind, const PointerEventData& d) { entries.emplace_back(kind, d); }
};

class InputTest : public ::testing::Test {
protected:
    static constexpr float kW = 1000, kH = 500;

    void SetUp() override {
        Input::Reset();
        Canvas::SetScreenSize(Vec2(kW, kH));
        input.SetScreen(Vec2(kW, kH), Vec2(kW / 2, kH / 2));
        canvas = Ui::CreateCanvas(engine.GetScene(), "Canvas");
        canvas->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
        root = canvas->GetRect();
    }
    void TearDown() override { Input::Reset(); }

    // A box with an Image (so pointers hit it), centred at `centre` pixels.
    RectTransform* Panel(const std::string& name, RectTransform& parent, Vec2 centre, Vec2 size) {
        RectTransform* rt = Ui::CreateElement(name, parent);
        rt->Place(Vec2(0, 0), centre, size);
        rt->Owner()->AddComponent<Image>();
        return rt;
    }

    // Finger events at screen pixels (origin bottom-left), as SDL sends them:
    // normalised, origin top-left.
    void Finger(Uint32 type, SDL_FingerID finger, Vec2 screen, SDL_TouchID device = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = finger;
        e.tfinger.x = screen.x / kW;
        e.tfinger.y = 1 - screen.y / kH;
        input.HandleEvent(e);
    }
    void Down(SDL_FingerID f, Vec2 p) { Finger(SDL_FINGERDOWN, f, p); }
    void Move(SDL_FingerID f, Vec2 p) { Finger(SDL_FINGERMOTION, f, p); }
    void Up(SDL_FingerID f, Vec2 p) { Finger(SDL_FINGERUP, f, p); }

    // Mouse events at screen pixels, converted to window units.
    void MouseButton(Uint32 type, Uint8 button, Vec2 screen, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = static_cast<int>(screen.x / 2);
        e.button.y = static_cast<int>((kH - screen.y) / 2);
        input.HandleEvent(e);
    }
    void MouseMotion(Vec2 screen, int xrel = 0, int yrel = 0, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = static_cast<int>(screen.x / 2);
        e.motion.y = static_cast<int>((kH - screen.y) / 2);
        e.motion.xrel = xrel;
        e.motion.yrel = yrel;
        input.HandleEvent(e);
    }
    void Key(SDL_Scancode key, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = key;
        e.key.repeat = repeat ? 1 : 0;
        input.HandleEvent(e);
    }
    void WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        input.HandleEvent(e);
    }

    Engine engine;
    UiEventSystem& events = engine.AddSystem<UiEventSystem>();
    InputSystem& input = engine.AddSystem<InputSystem>(&events);
    Canvas* canvas = nullptr;
    RectTransform* root = nullptr;
};

} // namespace arena::test
