/*
 * Sends hand-made SDL key, mouse and finger events into the InputSystem and checks what the static
 * Input state then reports as axes, buttons and look delta. An event takes effect at once, so most
 * checks follow it directly. A call to engine.Frame stands between steps where button edges or the
 * look delta have to expire first. The keyboard and look tests run on the InputTest fixture, which
 * resets Input around each test; the name test has no fixture and resets it by hand.
 */
#include <initializer_list>

#include "InputFixture.h"

namespace arena::test {
namespace {

using KeyboardTest = InputTest;

// Keys held together, and the direction they must give at full deflection, before the walking
// scale is applied.
struct KeyCase {
    std::initializer_list<SDL_Scancode> held;
    float horizontal, vertical;
};

// With Shift held the keys give the stick at full deflection (running);
// without it, the same direction at the walking cap.
TEST_F(KeyboardTest, MovementKeysGiveTheStickAtFullDeflectionWithShiftAndTheWalkingCapWithout) {
    // 1/√2. Two keys at right angles must give a vector of length 1 (0.5 + 0.5 = 1), so a diagonal
    // is no faster than a straight line.
    constexpr float d = 0.70710678f;
    // Opposite keys cancel out. W, Up and S together must also give 0: two keys for one direction
    // count once, where a plain sum would leave 1 forwards.
    const KeyCase cases[] = {
        {{SDL_SCANCODE_W}, 0, 1},
        {{SDL_SCANCODE_S}, 0, -1},
        {{SDL_SCANCODE_A}, -1, 0},
        {{SDL_SCANCODE_RIGHT}, 1, 0},
        {{SDL_SCANCODE_W, SDL_SCANCODE_D}, d, d},
        {{SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT}, -d, -d},
        {{SDL_SCANCODE_A, SDL_SCANCODE_D}, 0, 0},
        {{SDL_SCANCODE_A, SDL_SCANCODE_D, SDL_SCANCODE_UP}, 0, 1},
        {{SDL_SCANCODE_W, SDL_SCANCODE_UP, SDL_SCANCODE_S}, 0, 0},
    };
    const AxisId h = Input::Axis(Input::kHorizontal), v = Input::Axis(Input::kVertical);
    // SDL_SCANCODE_UNKNOWN stands for the pass with no Shift; it only selects the walking scale
    // and is never sent as a key.
    for (const SDL_Scancode shift : {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT, SDL_SCANCODE_UNKNOWN}) {
        const float scale = shift == SDL_SCANCODE_UNKNOWN ? InputSystem::kWalkingStick : 1.0f;
        for (const KeyCase& c : cases) {
            if (shift != SDL_SCANCODE_UNKNOWN) Key(shift, true);
            for (SDL_Scancode k : c.held) Key(k, true);
            EXPECT_NEAR(Input::GetAxis(h), c.horizontal * scale, 1e-5f) << "shift " << shift;
            EXPECT_NEAR(Input::GetAxis(v), c.vertical * scale, 1e-5f) << "shift " << shift;
            // Checks the length of the vector as well as its parts: walking diagonally gives d *
            // scale on each axis, which is again a length of scale.
            EXPECT_LE(std::hypot(Input::GetAxis(h), Input::GetAxis(v)), scale + 1e-5f);
            for (SDL_Scancode k : c.held) Key(k, false);
            if (shift != SDL_SCANCODE_UNKNOWN) Key(shift, false);
            // Letting go must bring both axes back to exactly 0. The next case depends on it too,
            // since all cases share one keyboard state.
            EXPECT_FLOAT_EQ(Input::GetAxis(h), 0);
            EXPECT_FLOAT_EQ(Input::GetAxis(v), 0);
        }
    }
}

// Shift is read while W stays down, so the axis has to be worked out again on the Shift event
// itself, without a new press of W and without a frame in between.
TEST_F(KeyboardTest, PressingOrReleasingShiftWhileMovingSwitchesBetweenRunningAndWalking) {
    Key(SDL_SCANCODE_W, true);
    EXPECT_FLOAT_EQ(Input::GetAxis(Input::kVertical), InputSystem::kWalkingStick);
    Key(SDL_SCANCODE_LSHIFT, true);
    EXPECT_FLOAT_EQ(Input::GetAxis(Input::kVertical), 1);
    Key(SDL_SCANCODE_LSHIFT, false);
    EXPECT_FLOAT_EQ(Input::GetAxis(Input::kVertical), InputSystem::kWalkingStick);
    // W has to be up before the stick value is written by hand below, or the keyboard would still
    // be driving this axis.
    Key(SDL_SCANCODE_W, false);
    // Shift alone moves nothing and leaves the touch stick alone.
    Input::SetAxis(Input::kVertical, -0.3f);
    Key(SDL_SCANCODE_RSHIFT, true);
    Key(SDL_SCANCODE_RSHIFT, false);
    EXPECT_FLOAT_EQ(Input::GetAxis(Input::kVertical), -0.3f);
}

// Releasing W must not zero the axis while Up still holds the same direction; a key-up that simply
// cleared the axis would fail here.
TEST_F(KeyboardTest, TwoKeysOfOneDirectionHoldItUntilBothAreUp) {
    Key(SDL_SCANCODE_W, true);
    Key(SDL_SCANCODE_UP, true);
    Key(SDL_SCANCODE_W, false);
    EXPECT_FLOAT_EQ(Input::GetAxis(Input::kVertical), InputSystem::kWalkingStick);
    Key(SDL_SCANCODE_UP, false);
    EXPECT_FLOAT_EQ(Input::GetAxis(Input::kVertical), 0);
}

// The touch stick and the keyboard write the same axes. Keys that don't move the player must not
// write them, neither on press and release (Space) nor while held across a frame (Q).
TEST_F(KeyboardTest, AnIdleKeyboardLeavesTheTouchSticksValueAlone) {
    Input::SetAxis(Input::kHorizontal, 0.5f); // the touch stick writing
    Key(SDL_SCANCODE_SPACE, true);
    Key(SDL_SCANCODE_SPACE, false);
    Key(SDL_SCANCODE_Q, true);
    engine.Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(Input::GetAxis(Input::kHorizontal), 0.5f);
    // A movement key takes the axis over: 0.5 is replaced, not added to. Releasing it gives 0 and
    // does not bring the stick's old value back.
    Key(SDL_SCANCODE_D, true);
    EXPECT_FLOAT_EQ(Input::GetAxis(Input::kHorizontal), InputSystem::kWalkingStick);
    Key(SDL_SCANCODE_D, false);
    EXPECT_FLOAT_EQ(Input::GetAxis(Input::kHorizontal), 0);
}

// The down and up edges are set by the event and cleared by engine.Frame, while the held state
// follows the key. The first part puts a frame after each edge to watch it expire.
TEST_F(KeyboardTest, ButtonEdgesLastOneFrame) {
    const ButtonId jump = Input::Button(Input::kJump);
    Key(SDL_SCANCODE_SPACE, true);
    EXPECT_TRUE(Input::GetButton(jump));
    EXPECT_TRUE(Input::GetButtonDown(jump));
    EXPECT_FALSE(Input::GetButtonUp(jump));
    engine.Frame(1.0f / 60);
    Key(SDL_SCANCODE_SPACE, true, true); // key repeat is no new press
    EXPECT_TRUE(Input::GetButton(jump));
    EXPECT_FALSE(Input::GetButtonDown(jump));
    Key(SDL_SCANCODE_SPACE, false);
    EXPECT_TRUE(Input::GetButtonUp(jump));
    EXPECT_FALSE(Input::GetButton("Jump"));
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(Input::GetButtonUp(jump));

    // Pressed and released between two frames: both edges, not held.
    Key(SDL_SCANCODE_SPACE, true);
    // Both edges stay up until the next frame, so game code that polls once a frame still notices
    // a tap shorter than that.
    Key(SDL_SCANCODE_SPACE, false);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_FALSE(Input::GetButton("Jump"));
}

TEST_F(KeyboardTest, QAndELeanAndF1OrAThirdFingerPressesTheDebugPanelButton) {
    Key(SDL_SCANCODE_Q, true);
    EXPECT_TRUE(Input::GetButton(Input::kLeanLeft));
    EXPECT_FALSE(Input::GetButton(Input::kLeanRight));
    Key(SDL_SCANCODE_Q, false);
    Key(SDL_SCANCODE_E, true);
    EXPECT_TRUE(Input::GetButton(Input::kLeanRight));
    Key(SDL_SCANCODE_E, false);
    engine.Frame(1.0f / 60);

    Key(SDL_SCANCODE_F1, true);
    EXPECT_TRUE(Input::GetButtonDown(Input::kDebugPanel));
    Key(SDL_SCANCODE_F1, false);
    // Expires the down edge left by F1; otherwise the two-finger check below would still see it.
    engine.Frame(1.0f / 60);
    // Two fingers are no tap of the panel; the third one down is, once.
    Down(1, {100, 100});
    Down(2, {200, 100});
    EXPECT_FALSE(Input::GetButtonDown(Input::kDebugPanel));
    // The third finger gives a down edge without a hold: GetButtonDown is true while GetButton
    // stays false.
    Down(3, {300, 100});
    EXPECT_TRUE(Input::GetButtonDown(Input::kDebugPanel));
    EXPECT_FALSE(Input::GetButton(Input::kDebugPanel));
    engine.Frame(1.0f / 60);
    // The frame before this clears the third finger's edge, so a true value here could come only
    // from the fourth finger, which must not press the button again.
    Down(4, {400, 100});
    EXPECT_FALSE(Input::GetButtonDown(Input::kDebugPanel));
}

// Two sources share one button. Letting go of the mouse while F is down is no release, and the up
// edge comes only with the last source. No frame runs in between, so a false up edge means it was
// not set at all.
TEST_F(KeyboardTest, FireIsHeldWhileTheLeftButtonOrTheFireKeyIs) {
    const ButtonId fire = Input::Button(Input::kFire);
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, {10, 10});
    Key(SDL_SCANCODE_F, true);
    MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, {10, 10});
    EXPECT_TRUE(Input::GetButton(fire));
    EXPECT_FALSE(Input::GetButtonUp(fire));
    Key(SDL_SCANCODE_F, false);
    EXPECT_FALSE(Input::GetButton(fire));
    EXPECT_TRUE(Input::GetButtonUp(fire));
}

using LookTest = InputTest;

TEST_F(LookTest, ARightButtonDragGivesTheFramesLookDeltaInScreenPixels) {
    MouseMotion({100, 100}, 5, 5); // no button: no look
    EXPECT_EQ(Input::LookDelta(), Vec2(0));
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, {100, 100});
    // The two moves add up: x is (5 + 3) * 2 = 16 and y is -(2 + 2) * 2 = -8. The 5, 5 sent before
    // the button went down is not part of it.
    MouseMotion({110, 96}, 5, 2);
    MouseMotion({116, 92}, 3, 2);
    // Window units are half the pixels; SDL's y grows downwards.
    EXPECT_EQ(Input::LookDelta(), Vec2(16, -8));
    engine.Frame(1.0f / 60);
    EXPECT_EQ(Input::LookDelta(), Vec2(0)); // a still mouse gives no look
    MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, {116, 92});
    MouseMotion({120, 92}, 2, 0);
    EXPECT_EQ(Input::LookDelta(), Vec2(0));
}

TEST_F(LookTest, ACapturedMouseLooksAndStopsBeingAPointer) {
    // The pad covers the whole 1000 x 500 screen, so a press that acted as a pointer would be
    // bound to show up in the log.
    RectTransform* rt = Panel("pad", *root, {500, 250}, {1000, 500});
    auto* log = rt->Owner()->AddComponent<PointerLog>();
    input.SetMouseCaptured(true); // no video here: SDL refuses, the mode still holds
    EXPECT_TRUE(input.MouseCaptured());
    // Captured, the mouse looks with no button held: -4 * 2 = -8, and 3 * 2 with the sign turned =
    // -6.
    MouseMotion({500, 250}, -4, 3);
    EXPECT_EQ(Input::LookDelta(), Vec2(-8, -6));
    // The left button still fires while captured; only its pointer events are held back, as the
    // empty log shows.
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, {500, 250});
    EXPECT_TRUE(Input::GetButton(Input::kFire));
    MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, {500, 250});
    EXPECT_EQ(log->Kinds(), "");
    input.SetMouseCaptured(false);
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, {500, 250});
    EXPECT_EQ(log->Kinds(), "down");
}

TEST(InputNames, AxesAndButtonsAreReadByNameOrById) {
    // Input is static and this test has no fixture to clear it, so values left by an earlier test
    // are dropped here.
    Input::Reset();
    const AxisId a = Input::Axis("Test Axis");
    EXPECT_TRUE(a.Valid());
    EXPECT_EQ(Input::Axis("Test Axis").index, a.index);
    EXPECT_FALSE(Input::FindAxis("test axis").Valid()); // names are case-sensitive
    EXPECT_FALSE(Input::FindAxis("Never Registered").Valid()); // finding does not register
    EXPECT_FLOAT_EQ(Input::GetAxis("Never Registered"), 0);
    Input::SetAxis(a, 3);
    EXPECT_FLOAT_EQ(Input::GetAxis("Test Axis"), 1); // clamped
    Input::SetAxis("Test Axis", -0.25f);
    EXPECT_FLOAT_EQ(Input::GetAxis(a), -0.25f);
    Input::SetAxis(AxisId{}, 1); // an invalid id is ignored
    EXPECT_FLOAT_EQ(Input::GetAxis(AxisId{}), 0);
    EXPECT_FALSE(Input::GetButton("Never Registered"));
    Input::Reset();
    // A reset clears the values but keeps the names registered, so an id looked up once can be
    // kept across resets.
    EXPECT_FLOAT_EQ(Input::GetAxis(a), 0);
    EXPECT_EQ(Input::FindAxis("Test Axis").index, a.index); // ids survive a reset
}

} // namespace
} // namespace arena::test
