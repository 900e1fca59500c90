#include <cmath>

#include "TouchFixture.h"
#include "platform/ui/Image.h"

namespace arena::test {
namespace {

constexpr Vec2 kStart{200, 250};
// Finger positions travel as fractions of the screen: equal to a few millionths.
#define EXPECT_VEC2_NEAR(a, b) EXPECT_LT(glm::length((a) - (b)), 1e-3f) << (a).x << "," << (a).y


constexpr Vec2 kLook{700, 250};

TEST_F(TouchControlsTest, AFingerFarOutPutsTheKnobAtTheRangeInItsDirectionWithAnAxisPairOfLengthOne) {
    for (const float degrees : {0.0f, 37.0f, 90.0f, 135.0f, 200.0f, 290.0f}) {
        const float a = glm::radians(degrees);
        const Vec2 dir(std::cos(a), std::sin(a));
        Down(1, kStart);
        ASSERT_NE(StickShown(), nullptr);
        Move(1, kStart + 300.0f * dir);
        engine.Frame(kFrame);
        const Vec2 start = Vec2(Handle()->StartPosition());
        const Vec2 knob = Knob()->ScreenPosition() - start;
        EXPECT_NEAR(glm::length(knob), 100.0f, 1e-3f) << degrees;
        EXPECT_NEAR(glm::dot(glm::normalize(knob), dir), 1.0f, 1e-4f) << degrees; // truncation moves it by less than a pixel
        EXPECT_NEAR(glm::length(Axes()), 1.0f, 1e-5f) << degrees;
        EXPECT_LE(glm::length(Axes()), 1.0f + 1e-6f) << degrees;
        Up(1, kStart + 300.0f * dir);
    }
}

TEST_F(TouchControlsTest, TheOffsetIsTruncatedTowardZeroToWholePixelsAndDividedByTheRange) {
    struct Case {
        Vec2 offset;
        Vec2 axes;
    };
    const Case cases[] = {
        {{0.7f, 0}, {0, 0}},        {{-0.7f, 0}, {0, 0}},     {{50, 0}, {0.5f, 0}},     {{-50.9f, 0}, {-0.5f, 0}},
        {{0, 99.6f}, {0, 0.99f}},   {{30, -40}, {0.3f, -0.4f}}, {{150, 0}, {1, 0}},
    };
    for (const Case& c : cases) {
        Down(3, kStart);
        Move(3, kStart + c.offset);
        engine.Frame(kFrame);
        EXPECT_NEAR(Axes().x, c.axes.x, 1e-5f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(Axes().y, c.axes.y, 1e-5f) << c.offset.x << "," << c.offset.y;
        Up(3, kStart + c.offset);
        EXPECT_EQ(Axes(), Vec2(0)); // at once, before any per-frame step
    }
}

TEST_F(TouchControlsTest, TheStickAppearsWhereTheFingerLandsAndHidesWithTheAxesAtZeroWhenItLifts) {
    Down(1, {300, 120});
    ASSERT_NE(StickShown(), nullptr);
    EXPECT_TRUE(stick->IsActive());
    EXPECT_NEAR(glm::length(RectTransform::Of(StickShown())->ScreenPosition() - Vec2(300, 120)), 0, 1e-3f);
    Move(1, {340, 120});
    engine.Frame(kFrame);
    EXPECT_NEAR(Axes().x, 0.4f, 1e-5f);
    engine.Frame(kFrame); // a finger held still keeps the stick where it is
    EXPECT_NEAR(Axes().x, 0.4f, 1e-5f);
    Up(1, {340, 120});
    EXPECT_EQ(Axes(), Vec2(0));
    EXPECT_FALSE(stick->IsActive());
    EXPECT_EQ(StickShown(), nullptr);
    engine.Frame(kFrame);
    EXPECT_EQ(Axes(), Vec2(0));
}

// The first-person controller reads the axes in its own per-frame step,
// which may run before the knob's: the drag must be in the axes already.
TEST_F(TouchControlsTest, ADragReachesTheAxesAtItsEventNotAFrameLater) {
    Key(SDL_SCANCODE_W, true); // the keys' stick, overridden by the finger
    Down(1, kStart);
    EXPECT_EQ(Axes(), Vec2(0)) << "the finger has not moved yet";
    Move(1, kStart + Vec2(-30, 60));
    EXPECT_VEC2_NEAR(Axes(), Vec2(-0.3f, 0.6f));
    engine.Frame(kFrame);
    EXPECT_VEC2_NEAR(Axes(), Vec2(-0.3f, 0.6f)) << "the knob's own step agrees";
    EXPECT_VEC2_NEAR(Knob()->ScreenPosition() - Vec2(Handle()->StartPosition()), Vec2(-30, 60));
    Up(1, kStart + Vec2(-30, 60));
    Key(SDL_SCANCODE_W, false);
}

TEST_F(TouchControlsTest, ATouchWhileNotInteractiveOnlyMovesTheTouchPoint) {
    stick->Interactive = false;
    Down(1, kStart);
    EXPECT_EQ(StickShown(), nullptr);
    EXPECT_FALSE(stick->IsActive());
    Move(1, kStart + Vec2(80, 10));
    engine.Frame(kFrame);
    EXPECT_EQ(stick->CurrentTouchPoint(), kStart + Vec2(80, 10));
    EXPECT_EQ(Axes(), Vec2(0));
    EXPECT_EQ(StickShown(), nullptr);
    Up(1, kStart + Vec2(80, 10));
    EXPECT_EQ(Axes(), Vec2(0));

    Down(2, kLook);
    EXPECT_FALSE(look->IsActive());
}

TEST_F(TouchControlsTest, AHeldTouchOutlivesInteractiveGoingFalseAndIsReleasedByItsLift) {
    Down(1, kStart);
    Move(1, kStart + Vec2(0, 60));
    Down(2, kLook);
    stick->Interactive = false;
    engine.Frame(kFrame);
    EXPECT_NEAR(Axes().y, 0.6f, 1e-5f);
    EXPECT_TRUE(look->IsActive());
    Up(1, kStart);
    Up(2, kLook);
    EXPECT_EQ(Axes(), Vec2(0));
    EXPECT_FALSE(look->IsActive());
}

TEST_F(TouchControlsTest, AtTheEndOfTheRoundNeitherAreaTakesANewTouch) {
    Interface::SetGameStatus(StatusOfGame::RoundEnd);
    Down(1, kStart);
    Down(2, kLook);
    Move(1, kStart + Vec2(90, 0));
    Move(2, kLook + Vec2(20, 0));
    engine.Frame(kFrame);
    EXPECT_FALSE(stick->IsActive());
    EXPECT_EQ(StickShown(), nullptr);
    EXPECT_EQ(Axes(), Vec2(0));
    EXPECT_FALSE(look->IsActive());
    EXPECT_EQ(look->CurrentTouchDelta(), Vec2(0));
}

TEST_F(TouchControlsTest, ALookDragGivesOneFrameOfMovementAndAStillFingerNone) {
    Down(5, kLook);
    EXPECT_TRUE(look->IsActive());
    EXPECT_EQ(look->CurrentTouchDelta(), Vec2(0));
    engine.Frame(kFrame);
    Move(5, kLook + Vec2(30, -10));
    Move(5, kLook + Vec2(36, -10)); // two drag events in one frame add up
    EXPECT_VEC2_NEAR(look->CurrentTouchDelta(), Vec2(36, -10));
    EXPECT_VEC2_NEAR(look->CurrentTouchPosition(), kLook + Vec2(36, -10));
    engine.Frame(kFrame);
    EXPECT_EQ(look->CurrentTouchDelta(), Vec2(0));
    EXPECT_TRUE(look->IsActive());
    engine.Frame(kFrame);
    EXPECT_EQ(look->CurrentTouchDelta(), Vec2(0));
    EXPECT_TRUE(look->IsActive());
    Up(5, kLook + Vec2(36, -10));
    EXPECT_FALSE(look->IsActive());
}

TEST_F(TouchControlsTest, MovingLookingAndASecondLookFingerAtOnceEachKeepTheirOwnTouch) {
    Down(1, kStart);       // moves
    Down(2, kLook);        // looks
    Move(1, kStart + Vec2(-70, 0));
    Move(2, kLook + Vec2(12, 4));
    EXPECT_VEC2_NEAR(look->CurrentTouchDelta(), Vec2(12, 4));
    engine.Frame(kFrame);
    EXPECT_NEAR(Axes().x, -0.7f, 1e-5f);

    // A third finger lands on the look area: it takes over the look; the
    // second finger's drags and lift no longer count.
    Down(3, kLook + Vec2(100, 100));
    Move(2, kLook + Vec2(40, 4));
    Move(3, kLook + Vec2(103, 100));
    EXPECT_VEC2_NEAR(look->CurrentTouchDelta(), Vec2(3, 0));
    Up(2, kLook + Vec2(40, 4));
    EXPECT_TRUE(look->IsActive());
    engine.Frame(kFrame);
    EXPECT_NEAR(Axes().x, -0.7f, 1e-5f); // the stick never noticed

    Up(1, kStart);
    EXPECT_EQ(Axes(), Vec2(0));
    EXPECT_TRUE(look->IsActive());
    Up(3, kLook + Vec2(103, 100));
    EXPECT_FALSE(look->IsActive());
}

TEST_F(TouchControlsTest, HidingTheHudMidTouchReleasesTheStickAndTheLook) {
    Down(1, kStart);
    Move(1, kStart + Vec2(50, 0));
    Down(2, kLook);
    engine.Frame(kFrame);
    ASSERT_NEAR(Axes().x, 0.5f, 1e-5f);
    hud->SetActive(false);
    EXPECT_EQ(Axes(), Vec2(0));
    EXPECT_FALSE(stick->IsActive());
    EXPECT_FALSE(look->IsActive());
    hud->SetActive(true);
    Move(1, kStart + Vec2(90, 0)); // the cut-off fingers stay cut off
    Up(1, kStart + Vec2(90, 0));
    Up(2, kLook);
    engine.Frame(kFrame);
    EXPECT_EQ(Axes(), Vec2(0));
}

// A button over the look area (the attack button) whose finger looks too.
TEST_F(TouchControlsTest, AButtonBoundToTheLookAreaAndItsOwnControlLooksWithItsFinger) {
    struct Presses : Component, ITouchControl {
        int down = 0, up = 0;
        void OnTouchDown(const PointerEventData&) override { ++down; }
        void OnTouchContinue(const PointerEventData&) override {}
        void OnTouchUp(const PointerEventData&) override { ++up; }
    };
    Image* button = Content::Ui::ImageWidget(hud, "AttackButton", Content::Ui::At({0, 0}, {800, 150}, {120, 120}), Color{1, 1, 1, 1});
    auto* presses = button->Owner()->AddComponent<Presses>();
    auto* area = button->Owner()->AddComponent<TouchArea>();
    area->AddControl(*look, *look);
    area->AddControl(*presses, *presses);

    Down(6, {800, 150});
    EXPECT_EQ(presses->down, 1);
    EXPECT_TRUE(look->IsActive());
    Move(6, {850, 190}); // off the button: still its finger
    EXPECT_VEC2_NEAR(look->CurrentTouchDelta(), Vec2(50, 40));
    EXPECT_VEC2_NEAR(look->CurrentTouchPosition(), Vec2(850, 190));
    Up(6, {850, 190});
    EXPECT_EQ(presses->up, 1);
    EXPECT_FALSE(look->IsActive());
}

// The desktop: a left click on the game view captures the mouse, which then
// is the look area's held finger.
TEST_F(TouchControlsTest, ACapturedMouseIsTheLookAreasHeldFingerAndEscFreesItThenQuits) {
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, kLook);
    EXPECT_TRUE(input.MouseCaptured());
    EXPECT_FALSE(Input::GetButton(Input::kFire)); // the capturing click does not shoot
    MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, kLook);
    EXPECT_TRUE(Input::LookHeld());
    EXPECT_TRUE(look->IsActive());
    EXPECT_VEC2_NEAR(look->CurrentTouchPosition(), Vec2(725, 250)); // the look area's centre
    MouseMotion(5, 3);
    MouseMotion(1, 0);
    EXPECT_VEC2_NEAR(look->CurrentTouchDelta(), Vec2(12, -6)); // pixels, +Y up
    engine.Frame(kFrame);
    EXPECT_EQ(look->CurrentTouchDelta(), Vec2(0));
    EXPECT_TRUE(look->IsActive());

    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, kLook); // now it shoots
    EXPECT_TRUE(Input::GetButtonDown(Input::kFire));
    MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, kLook);

    // A finger on the look area comes first.
    Down(4, kLook + Vec2(50, 0));
    Move(4, kLook + Vec2(58, 0));
    MouseMotion(-20, 0);
    EXPECT_VEC2_NEAR(look->CurrentTouchDelta(), Vec2(8, 0));
    EXPECT_VEC2_NEAR(look->CurrentTouchPosition(), kLook + Vec2(58, 0));
    Up(4, kLook + Vec2(58, 0));
    EXPECT_TRUE(look->IsActive()); // the mouse still holds

    Key(SDL_SCANCODE_ESCAPE, true);
    Key(SDL_SCANCODE_ESCAPE, false);
    EXPECT_FALSE(input.MouseCaptured());
    EXPECT_FALSE(look->IsActive());
    EXPECT_FALSE(engine.QuitRequested());
    Key(SDL_SCANCODE_ESCAPE, true);
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(TouchControlsTest, TheMouseIsNotCapturedWhileTheControlsTakeNoTouchesAndIsFreedWhenTheyStop) {
    stick->Interactive = false;
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, kLook);
    MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, kLook);
    EXPECT_FALSE(input.MouseCaptured());
    EXPECT_FALSE(stick->IsActive()); // the mouse is no finger on the stick either
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, kStart);
    MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, kStart);
    EXPECT_FALSE(stick->IsActive());

    stick->Interactive = true;
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, kStart); // the stick's side is game view too
    MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, kStart);
    EXPECT_TRUE(input.MouseCaptured());
    EXPECT_FALSE(stick->IsActive());
    Interface::SetGameStatus(StatusOfGame::RoundEnd); // the round ends: the cursor is needed for the windows
    engine.Frame(kFrame);
    EXPECT_FALSE(input.MouseCaptured());
    EXPECT_FALSE(look->IsActive());
}

} // namespace
} // namespace arena::test
