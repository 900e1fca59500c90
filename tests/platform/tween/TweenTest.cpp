/*
 * Exercises the tween service through whole engine frames of 0.1 s, so expected values follow from
 * counting frames: five frames are halfway through a one-second tween. The tests start tweens on
 * plain floats, transforms and UI components, step the engine, then check the value, the handle
 * and the number of completion callbacks. They cover timing, easing, delays, killing, destroyed
 * targets and the static front.
 */
#include <functional>

#include "TweenFixture.h"

namespace arena::test {
namespace {

TEST_F(TweenTest, EveryKindReachesItsEndValueExactlyAtTheDuration) {
    Canvas::SetScreenSize({1000, 500});
    Canvas* canvas = Ui::CreateCanvas(engine.GetScene(), "Canvas");
    RectTransform* rect = Ui::CreateElement("rect", *canvas->GetRect());
    auto* image = rect->Owner()->AddComponent<Image>();
    auto* group = rect->Owner()->AddComponent<CanvasGroup>();
    GameObject* parent = Object("parent");
    // An offset and scaled parent makes world and local positions differ: world (7, 8, 9) is local
    // (1, 4, 4.5), so a tween that mixed up the two spaces would miss its target.
    parent->GetTransform().SetLocalPosition({5, 0, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    GameObject* go = engine.GetScene().CreateObject("go", &parent->GetTransform());
    Transform& t = go->GetTransform();
    float value = 0;
    float setterValue = 0;

    struct Case {
        const char* name;
        std::function<TweenHandle()> start;
        std::function<bool()> atEnd;
    };
    const Quat turn = AngleAxis(90, kUp);
    // The rotation is compared exactly, so the expected value goes through the same setter and
    // getter as the tweened one.
    GameObject* reference = Object("reference"); // what the Transform stores for `turn`
    reference->GetTransform().SetLocalRotation(turn);
    const Quat turnStored = reference->GetTransform().LocalRotation();
    const Color red{1, 0, 0, 0.5f};
    // The lambdas run only inside the loop, so a tween begins from whatever state the earlier
    // cases left. Each target must differ from that state, or the check before the end would fail.
    const Case cases[] = {
        {"float", [&] { return tweens.Float(value, 10, 0.5f); }, [&] { return value == 10; }},
        {"value", [&] { return tweens.Value(3, -3, 0.5f, [&](float v) { setterValue = v; }); }, [&] { return setterValue == -3; }},
        {"local position", [&] { return tweens.MoveLocal(t, {1, 2, 3}, 0.5f); }, [&] { return t.LocalPosition() == Vec3(1, 2, 3); }},
        {"world position", [&] { return tweens.Move(t, {7, 8, 9}, 0.5f); },
         [&] { return glm::length(t.Position() - Vec3(7, 8, 9)) < 1e-5f; }},
        {"local rotation", [&] { return tweens.RotateLocal(t, turn, 0.5f); }, [&] { return t.LocalRotation() == turnStored; }},
        {"scale", [&] { return tweens.Scale(t, {3, 3, 3}, 0.5f); }, [&] { return t.LocalScale() == Vec3(3); }},
        {"anchored position", [&] { return tweens.MoveAnchored(*rect, {40, -20}, 0.5f); },
         [&] { return rect->AnchoredPosition() == Vec2(40, -20); }},
        {"screen position", [&] { return tweens.MoveScreen(*rect, {100, 400}, 0.5f); },
         [&] { return glm::length(rect->ScreenPosition() - Vec2(100, 400)) < 1e-3f; }},
        {"colour", [&] { return tweens.ColorTo(*image, red, 0.5f); }, [&] { return image->GetColor() == red; }},
        {"group alpha", [&] { return tweens.FadeTo(*group, 0.25f, 0.5f); }, [&] { return group->Alpha() == 0.25f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int completed = 0;
        TweenHandle h = c.start().OnComplete([&] { ++completed; });
        // Four of the five frames that make up 0.5 s.
        Frames(4);
        EXPECT_FALSE(c.atEnd());
        EXPECT_TRUE(h.IsActive());
        Frames(1);
        EXPECT_TRUE(c.atEnd());
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(h.IsActive());
        // Further frames must not run the callback again.
        Frames(2);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, DefaultAndChosenEasingShapeTheMiddle) {
    float a = 0, b = 0;
    tweens.Float(a, 1, 1);                           // service default: OutQuad
    tweens.Float(b, 1, 1).SetEase(Easing::InOutSine);
    // Halfway, OutQuad gives 1 - 0.5 * 0.5 = 0.75, while the sine curve is symmetric and gives
    // 0.5.
    Frames(5);
    EXPECT_NEAR(a, 0.75f, 1e-5f);
    EXPECT_NEAR(b, 0.5f, 1e-5f);

    tweens.SetDefaultEasing(Easing::Linear);
    float c = 0;
    tweens.Float(c, 1, 1);
    // Linear gives 0.2 after two of ten frames; OutQuad would give 0.36.
    Frames(2);
    EXPECT_NEAR(c, 0.2f, 1e-5f);
}

TEST_F(TweenTest, ADelayedTweenStartsFromTheValueAtTheEndOfItsDelay) {
    float v = 0;
    int completed = 0;
    tweens.Float(v, 1, 1).SetDelay(0.5f).SetEase(Easing::Linear).OnComplete([&] { ++completed; });
    Frames(2);
    EXPECT_EQ(v, 0);
    v = 0.5f; // changed while the tween waits
    Frames(3);
    EXPECT_EQ(v, 0.5f); // begun at 0.5 s, from 0.5
    // Halfway through the remaining distance: 0.5 + 0.5 * 0.5 = 0.75. A start value captured
    // before the delay would give 0.5.
    Frames(5);
    EXPECT_NEAR(v, 0.75f, 1e-5f);
    Frames(4);
    EXPECT_EQ(completed, 0);
    Frames(1); // 0.5 s delay + 1 s
    EXPECT_EQ(v, 1);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, FromOverridesTheStartValue) {
    float v = 5;
    tweens.Float(v, 10, 1).From(0).SetEase(Easing::Linear);
    // A tenth of the way from 0 to 10 is 1; starting from the current 5 would give 5.5.
    Frames(1);
    EXPECT_NEAR(v, 1, 1e-5f);
}

// Starts each kill test with three linear tweens at their midpoint: two on one object, through its
// transform and its RectTransform, and one on a bystander that shows whether a kill reaches too
// far.
class KillTest : public TweenTest {
protected:
    void SetUp() override {
        target = Object("target");
        rect = target->AddComponent<RectTransform>();
        other = Object("other");
        tweens.SetDefaultEasing(Easing::Linear);
        tweens.MoveLocal(target->GetTransform(), {10, 0, 0}, 1).OnComplete([this] { ++completed; });
        tweens.MoveAnchored(*rect, {10, 10}, 1).OnComplete([this] { ++completed; });
        tweens.MoveLocal(other->GetTransform(), {10, 0, 0}, 1).OnComplete([this] { ++otherCompleted; });
        Frames(5);
    }
    GameObject* target = nullptr;
    RectTransform* rect = nullptr;
    GameObject* other = nullptr;
    int completed = 0;
    int otherCompleted = 0;
};

TEST_F(KillTest, KillByObjectStopsItsTransformAndComponentTweensWhereTheyAre) {
    // Killing by object also takes the tweens of its components, hence two.
    EXPECT_EQ(tweens.Kill(target), 2u);
    EXPECT_NEAR(target->GetTransform().LocalPosition().x, 5, 1e-4f);
    EXPECT_NEAR(rect->AnchoredPosition().x, 5, 1e-4f);
    // Ten frames are more than the tweens had left, so a survivor would have moved on and
    // completed.
    Frames(10);
    EXPECT_NEAR(target->GetTransform().LocalPosition().x, 5, 1e-4f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(otherCompleted, 1);
    EXPECT_EQ(other->GetTransform().LocalPosition().x, 10);
}

TEST_F(KillTest, KillWithCompleteJumpsToTheEndAndRunsTheCallbacks) {
    EXPECT_EQ(tweens.Kill(rect, true), 1u); // the component alone
    EXPECT_EQ(rect->AnchoredPosition(), Vec2(10, 10));
    EXPECT_EQ(completed, 1);
    // The component's tween has already gone, so only the transform's is left to count.
    EXPECT_EQ(tweens.Kill(target, true), 1u);
    EXPECT_EQ(target->GetTransform().LocalPosition().x, 10);
    EXPECT_EQ(completed, 2);
    // The bystander's tween is still running.
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(KillTest, KillByHandleAndHandlesOfEndedTweens) {
    float v = 0;
    TweenHandle h = tweens.Float(v, 1, 1);
    h.Kill(true);
    EXPECT_EQ(v, 1);
    EXPECT_FALSE(h.IsActive());
    // A handle whose tween ended does not touch the tween that reuses its slot.
    float w = 0;
    TweenHandle next = tweens.Float(w, 1, 1);
    // If the stale handle reached the new tween, the delay would hold w at 0 and the kill would
    // make its handle inactive.
    h.SetDelay(100).Kill();
    EXPECT_TRUE(next.IsActive());
    Frames(1);
    EXPECT_NEAR(w, 0.1f, 1e-5f);
}

TEST_F(TweenTest, ATweenWhoseTargetWasDestroyedStopsQuietly) {
    Canvas* canvas = Ui::CreateCanvas(engine.GetScene(), "Canvas");
    RectTransform* rect = Ui::CreateElement("rect", *canvas->GetRect());
    auto* image = rect->Owner()->AddComponent<Image>();
    GameObject* mover = Object("mover");
    int completed = 0;
    tweens.MoveAnchored(*rect, {100, 0}, 1).OnComplete([&] { ++completed; });
    tweens.Move(mover->GetTransform(), {100, 0, 0}, 1).OnComplete([&] { ++completed; });
    Frames(2);
    engine.GetScene().Destroy(image); // a colour tween started now outlives nothing
    // Destruction waits for the end of the frame, so image can still be referenced here.
    tweens.ColorTo(*image, {0, 0, 0, 1}, 1).OnComplete([&] { ++completed; });
    engine.GetScene().Destroy(rect->Owner());
    engine.GetScene().Destroy(mover);
    Frames(1); // destroyed at the end of this frame; the tweens still ran in it
    EXPECT_EQ(tweens.ActiveCount(), 3u);
    // Twenty frames exceed every duration, so the zero callbacks below show that the tweens were
    // dropped and not completed.
    Frames(20);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, ATweenStartedByACallbackBeginsAtTheNextStep) {
    float v = 0;
    float second = 0;
    tweens.SetDefaultEasing(Easing::Linear);
    // The callback adds a tween while the service is in the middle of a step.
    tweens.Float(v, 1, 0.3f).OnComplete([&] { tweens.Float(second, 1, 0.3f); });
    Frames(3);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(second, 0); // not stepped in the step that started it
    // One frame of 0.1 s out of 0.3 s.
    Frames(1);
    EXPECT_NEAR(second, 1.0f / 3, 1e-5f);
}

TEST_F(TweenTest, TweensRunInGameTime) {
    float v = 0;
    tweens.Float(v, 1, 1).SetEase(Easing::Linear);
    engine.GetClock().timeScale = 0;
    Frames(5);
    EXPECT_EQ(v, 0);
    engine.GetClock().timeScale = 2;
    // At double speed each frame advances 0.2 s, so five frames cover the whole second.
    Frames(5);
    EXPECT_EQ(v, 1);
}

TEST_F(TweenTest, RotationsTakeTheShortestPath) {
    GameObject* go = Object("turner");
    tweens.RotateLocal(go->GetTransform(), AngleAxis(350, kUp), 1).SetEase(Easing::Linear);
    // 350 degrees is the same orientation as -10, so halfway is -5; the long way round would pass
    // 175.
    Frames(5);
    const Vec3 forward = go->GetTransform().Forward();
    // The yaw is read back from the forward vector, since it is zero along +z.
    EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), -5, 1e-3f);
}

TEST_F(TweenTest, TheFrontUsesTheEngineServiceOrJumpsWithoutOne) {
    float v = 0;
    TweenHandle h = Tweens::Float(v, 1, 1);
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    {
        Engine bare; // now the current engine, without a TweenService
        float w = 0;
        // With no service to step it, the value jumps to its end at once and the returned handle
        // is inactive.
        EXPECT_FALSE(Tweens::Float(w, 3, 1).IsActive());
        EXPECT_EQ(w, 3);
    }
    // Steps the fixture's own engine, whose tween outlived the second one.
    Frames(10);
    EXPECT_EQ(v, 1);
}

} // namespace
} // namespace arena::test
