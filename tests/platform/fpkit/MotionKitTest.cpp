#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/fpkit/Curves.h"
#include "platform/fpkit/Motion.h"
#include "platform/fpkit/Spring.h"

namespace {

using namespace arena;
using namespace arena::fpkit;

TEST(Curve, EvaluatesAtAnyTimeThroughItsKeysAndHoldsTheEnds) {
    const Curve curve({{0, 0}, {1, 2}, {3, -1}});
    EXPECT_EQ(curve.KeyCount(), 3);
    struct Case {
        float t, value;
    } cases[] = {{-5, 0}, {0, 0}, {1, 2}, {3, -1}, {10, -1}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.value) << "t = " << c.t;
    // Between keys the value lies between its neighbours' range and moves smoothly.
    const float mid = curve.Evaluate(0.5f);
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 2.2f);
    EXPECT_NEAR(curve.Evaluate(0.999f), curve.Evaluate(1.001f), 0.01f);
    EXPECT_EQ(Curve().KeyCount(), 0);
    EXPECT_EQ(Curve().Evaluate(1), 0);
    EXPECT_FLOAT_EQ(Curve({{2, 5}}).Evaluate(-1), 5);
}

TEST(Curve, ACurveListOfTwoGivesZeroForTheThirdAxis) {
    const std::vector<Curve> two = {Curve({{0, 1}}), Curve({{0, 2}})};
    EXPECT_EQ(EvaluateCurves(two, 0), Vec3(1, 2, 0));
    EXPECT_EQ(EvaluateCurves({}, 3), Vec3(0));
}

TEST(Spring, SettlesOnItsTargetAndStaysFiniteThroughALongFrame) {
    Spring spring;
    const SpringSettings settings;
    spring.UpdateEndValue({1, -2, 0.5f});
    for (int i = 0; i < 120; ++i) spring.Step(settings, 1.0f / 60);
    EXPECT_NEAR(spring.Value().x, 1, 1e-3f);
    EXPECT_NEAR(spring.Value().y, -2, 1e-3f);
    // A stiff spring over a one-second hitch neither blows up nor stalls.
    Spring stiff;
    stiff.UpdateEndValue(Vec3(1));
    const Vec3 v = stiff.Step({30, 5000, 1, 1}, 1.0f);
    EXPECT_TRUE(std::isfinite(v.x));
    EXPECT_NEAR(v.x, 1, 0.05f);
    // Speed scales time: twice the speed covers more of the way in one frame.
    Spring slow, fast;
    slow.UpdateEndValue(Vec3(1));
    fast.UpdateEndValue(Vec3(1));
    EXPECT_LT(slow.Step({15, 150, 1, 1}, 0.05f).x, fast.Step({15, 150, 1, 2}, 0.05f).x);
}

// A motion with a fixed output, to see what the applier makes of it.
class FixedMotion : public Motion {
public:
    void Tick() override { ++ticks; }
    Vec3 GetLocation() override { return location; }
    Vec3 GetEulerAngles() override { return angles; }
    Vec3 location{0}, angles{0};
    int ticks = 0;
};

TEST(MotionApplier, AddsItsWeightedMotionsOntoTheNodesRestingPoseEveryFrame) {
    Engine engine;
    GameObject* node = engine.GetScene().CreateObject("Head");
    node->GetTransform().SetLocalPosition({0, 1.6f, 0});
    auto* applier = node->AddComponent<MotionApplier>();
    auto* a = node->AddComponent<FixedMotion>();
    auto* b = node->AddComponent<FixedMotion>();
    a->location = {0.1f, 0, 0};
    a->angles = {0, 10, 0};
    b->location = {0, 0.2f, 0};
    b->alpha = 0.5f;
    a->SetApplier(applier);
    b->SetApplier(applier);
    EXPECT_EQ(applier->MotionCount(), 2);
    engine.Frame(1.0f / 60);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(a->ticks, 2);
    const Vec3 p = node->GetTransform().LocalPosition();
    EXPECT_NEAR(p.x, 0.1f, 1e-5f);
    EXPECT_NEAR(p.y, 1.7f, 1e-5f); // 1.6 + 0.5 x 0.2, not drifting frame by frame
    EXPECT_NEAR(QuatToEuler(node->GetTransform().LocalRotation()).y, 10, 1e-3f);
    engine.GetScene().Destroy(b);
    engine.Frame(1.0f / 60); // removed at the end of this frame
    engine.Frame(1.0f / 60);
    EXPECT_EQ(applier->MotionCount(), 1);
    EXPECT_NEAR(node->GetTransform().LocalPosition().y, 1.6f, 1e-5f);
}

} // namespace
