#include <functional>

#include "InputFixture.h"

namespace arena::test {
namespace {

using TouchRoutingTest = InputTest;

TEST_F(TouchRoutingTest, AFingerDownAndUpOnAButtonClicksIt) {
    RectTransform* rt = Panel("button", *root, {200, 100}, {100, 60});
    auto* button = rt->Owner()->AddComponent<Button>();
    int clicks = 0;
    button->OnClick.Subscribe([&] { ++clicks; });

    Down(1, {210, 110});
    EXPECT_TRUE(button->IsPressed());
    Up(1, {212, 108});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());

    // Pressed on the button, lifted off it: no click.
    Down(1, {200, 100});
    Move(1, {600, 400});
    Up(1, {600, 400});
    EXPECT_EQ(clicks, 1);

    // A finger that lands beside the button does nothing to it.
    Down(2, {400, 100});
    Up(2, {400, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(TouchRoutingTest, AFingerDraggingOnASliderMovesIt) {
    RectTransform* rt = Panel("slider", *root, {500, 250}, {400, 40}); // x 300..700
    auto* slider = rt->Owner()->AddComponent<Slider>();
    Down(42, {400, 250});
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-3f);
    Move(42, {600, 260});
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-3f);
    Move(42, {900, 100}); // dragging past the end and off the rect keeps following
    EXPECT_NEAR(slider->Value(), 1.0f, 1e-3f);
    Up(42, {900, 100});
    Move(42, {300, 250}); // motion of a lifted finger is not a drag
    EXPECT_NEAR(slider->Value(), 1.0f, 1e-3f);
}

TEST_F(TouchRoutingTest, TwoFingersAtOnceEachKeepTheirOwnWidget) {
    auto* slider = Panel("slider", *root, {500, 250}, {400, 40})->Owner()->AddComponent<Slider>();
    RectTransform* pad = Panel("pad", *root, {100, 400}, {100, 100});
    auto* log = pad->Owner()->AddComponent<PointerLog>();
    // SDL finger ids are arbitrary 64-bit numbers.
    const SDL_FingerID a = 0x7fffffff12345678LL, b = 3;

    Down(a, {300, 250});
    Down(b, {100, 400});
    Move(b, {130, 420});
    Move(a, {500, 250});
    Move(b, {160, 430});
    EXPECT_NEAR(slider->Value(), 0.5f, 1e-3f); // b's moves did not drag the slider
    Up(b, {160, 430});
    EXPECT_EQ(log->Kinds(), "down drag drag up");
    for (const auto& [kind, d] : log->entries) EXPECT_EQ(d.pointerId, 1) << kind; // the second slot
    EXPECT_FLOAT_EQ(log->entries[2].second.delta.x, 30);
    EXPECT_FLOAT_EQ(log->entries[2].second.delta.y, 10);
    EXPECT_EQ(input.FingersDown(), 1);

    // The freed slot goes to the next finger.
    Down(99, {100, 400});
    EXPECT_EQ(log->entries.back().second.pointerId, 1);
    Up(99, {100, 400});
    Up(a, {500, 250});
    EXPECT_EQ(input.FingersDown(), 0);
}

TEST_F(TouchRoutingTest, TheLeftMouseButtonIsPointerMinusOne) {
    RectTransform* rt = Panel("button", *root, {200, 100}, {100, 60});
    auto* log = rt->Owner()->AddComponent<PointerLog>();
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, {220, 110});
    MouseMotion({230, 120});
    MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, {230, 120});
    ASSERT_EQ(log->Kinds(), "down drag up click");
    EXPECT_EQ(log->entries[0].second.pointerId, -1);
    // Window units are half the pixels: positions come back in pixels.
    EXPECT_FLOAT_EQ(log->entries[0].second.position.x, 220);
    EXPECT_FLOAT_EQ(log->entries[0].second.position.y, 110);
    EXPECT_FLOAT_EQ(log->entries[1].second.delta.x, 10);

    log->entries.clear();
    // The right button, motion with no button held, and mouse events SDL
    // made up from a touch reach no widget.
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, {220, 110});
    MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, {220, 110});
    MouseMotion({225, 115});
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, {220, 110}, SDL_TOUCH_MOUSEID);
    MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, {220, 110}, SDL_TOUCH_MOUSEID);
    EXPECT_EQ(log->Kinds(), "");

    // Touches SDL made up from the mouse are skipped too.
    Finger(SDL_FINGERDOWN, 0, {220, 110}, SDL_MOUSE_TOUCHID);
    Finger(SDL_FINGERUP, 0, {220, 110}, SDL_MOUSE_TOUCHID);
    EXPECT_EQ(log->Kinds(), "");
}

struct CoverCase {
    const char* name;
    std::function<void(RectTransform& cover)> change;
};

TEST_F(TouchRoutingTest, ATouchOnAHiddenOrPassThroughWidgetGoesToTheWidgetBelow) {
    const CoverCase cases[] = {
        {"cover deactivated", [](RectTransform& c) { c.Owner()->SetActive(false); }},
        {"group lets pointers through", [](RectTransform& c) { c.Owner()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }},
        {"parent group lets pointers through",
         [](RectTransform& c) { c.ParentRect()->Owner()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }},
        {"image takes no pointers", [](RectTransform& c) { c.Owner()->GetComponent<Image>()->SetRaycastTarget(false); }},
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* below = Panel("below", *root, {500, 250}, {200, 200});
        auto* belowLog = below->Owner()->AddComponent<PointerLog>();
        RectTransform* holder = Ui::CreateElement("holder", *root);
        holder->Stretch();
        RectTransform* cover = Panel("cover", *holder, {500, 250}, {300, 300});
        auto* coverLog = cover->Owner()->AddComponent<PointerLog>();

        Down(5, {510, 260}); // with the cover in place it takes the touch
        Up(5, {510, 260});
        EXPECT_EQ(coverLog->Kinds(), "down up click");
        EXPECT_EQ(belowLog->Kinds(), "");

        c.change(*cover);
        coverLog->entries.clear();
        Down(5, {510, 260});
        Up(5, {510, 260});
        EXPECT_EQ(coverLog->Kinds(), "");
        EXPECT_EQ(belowLog->Kinds(), "down up click");

        below->Owner()->SetActive(false);
        holder->Owner()->SetActive(false);
    }
}

TEST_F(TouchRoutingTest, LosingTheWindowFocusReleasesEveryFingerAndKey) {
    auto* slider = Panel("slider", *root, {500, 250}, {400, 40})->Owner()->AddComponent<Slider>();
    Down(1, {400, 250});
    Key(SDL_SCANCODE_D, true);
    Key(SDL_SCANCODE_SPACE, true);
    ASSERT_FLOAT_EQ(Input::GetAxis(Input::kHorizontal), InputSystem::kWalkingStick);

    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(input.FingersDown(), 0);
    EXPECT_FALSE(slider->IsPressed());
    EXPECT_FLOAT_EQ(Input::GetAxis(Input::kHorizontal), 0);
    EXPECT_FALSE(Input::GetButton(Input::kJump));
    Move(1, {600, 250}); // the finger's later motion is no drag
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-3f);
    // Keys released while away come back as ups of keys no longer held.
    Key(SDL_SCANCODE_D, false);
    EXPECT_FLOAT_EQ(Input::GetAxis(Input::kHorizontal), 0);
}

TEST_F(TouchRoutingTest, AFocusedFieldTakesTextAndKeysInsteadOfTheAxes) {
    RectTransform* rt = Panel("field", *root, {500, 250}, {300, 50});
    auto* field = rt->Owner()->AddComponent<InputField>();
    Down(1, {500, 250});
    Up(1, {500, 250});
    ASSERT_TRUE(field->IsFocused());

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "wa\xe4\xbd\xa0"); // "wa" and a Chinese character
    input.HandleEvent(text);
    Key(SDL_SCANCODE_W, true);
    Key(SDL_SCANCODE_BACKSPACE, true);
    Key(SDL_SCANCODE_BACKSPACE, true, true); // held: repeats edit too
    EXPECT_EQ(field->GetText(), "w");
    EXPECT_FLOAT_EQ(Input::GetAxis(Input::kVertical), 0);
    Key(SDL_SCANCODE_W, false);

    Key(SDL_SCANCODE_RETURN, true);
    EXPECT_FALSE(field->IsFocused());
    Key(SDL_SCANCODE_W, true);
    EXPECT_FLOAT_EQ(Input::GetAxis(Input::kVertical), InputSystem::kWalkingStick);
}

} // namespace
} // namespace arena::test
