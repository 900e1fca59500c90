#include "AnimatorFixture.h"

namespace arena::test {
namespace {

// Base: Idle (1 s loop), Run (2 s loop, rate from "Rate"), Hit (0.5 s) entered
// from any state by the trigger "Hit" and left at its end; Idle -> Run while
// "Moving"; Run -> Idle at half of a loop once "Stop" is set.
// "Layer Actions" (weight 0): Empty (1 s loop), Fire (0.5 s).
std::shared_ptr<const AnimatorController> PlaybackController() {
    auto c = std::make_shared<AnimatorController>("playback");
    c->AddParameter("Rate", ParameterKind::Float, 1);
    c->AddParameter("Hit", ParameterKind::Trigger);
    c->AddParameter("Moving", ParameterKind::Bool);
    c->AddParameter("Stop", ParameterKind::Bool);
    const int base = c->AddLayer("Base");
    c->AddState(base, {.name = "Idle", .length = 1, .loop = true});
    c->AddState(base, {.name = "Run", .length = 2, .loop = true, .speedParameter = "Rate"});
    c->AddState(base, {.name = "Hit", .length = 0.5f});
    c->AddTransition(base, {.from = "*", .to = "Hit", .conditions = {{"Hit", ConditionMode::If}}});
    c->AddTransition(base, {.from = "Hit", .to = "Idle", .duration = 0.1f, .hasExitTime = true, .exitTime = 1});
    c->AddTransition(base, {.from = "Idle", .to = "Run", .conditions = {{"Moving", ConditionMode::If}}, .duration = 0.25f});
    c->AddTransition(base, {.from = "Run", .to = "Idle", .conditions = {{"Stop", ConditionMode::If}},
                            .hasExitTime = true, .exitTime = 0.5f});
    const int actions = c->AddLayer("Layer Actions", 0);
    c->AddState(actions, {.name = "Empty", .length = 1, .loop = true});
    c->AddState(actions, {.name = "Fire", .length = 0.5f});
    return c;
}

class PlaybackTest : public AnimatorTest {
protected:
    void SetUp() override { Make(PlaybackController()); }
    bool Current(const char* state, int layer = 0) const { return animator->GetCurrentStateInfo(layer).IsName(state); }
};

TEST_F(PlaybackTest, StartsInTheDefaultStateAndAdvancesByLengthRateAndSpeed) {
    EXPECT_TRUE(Current("Idle"));
    EXPECT_TRUE(Current("Empty", 1));
    Step(0.25f);
    EXPECT_NEAR(Time(), 0.25, 1e-6);
    animator->Play("Run", 0, 0);
    Step(0.5f); // 2 s state
    EXPECT_NEAR(Time(), 0.25, 1e-6);
    animator->SetFloat("Rate", 2);
    Step(0.5f);
    EXPECT_NEAR(Time(), 0.75, 1e-6);
    animator->SetSpeed(0.5f);
    Step(0.5f);
    EXPECT_NEAR(Time(), 1.0, 1e-6);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).speed, 2);
    EXPECT_NEAR(animator->GetLayerPose(0).currentTime, 0.0, 1e-6) << "pose time is the loop fraction";
}

TEST_F(PlaybackTest, PlayJumpsToANormalizedTimeOrKeepsAPlayingState) {
    animator->Play("Run", 0, 0.5f);
    EXPECT_TRUE(Current("Run"));
    EXPECT_NEAR(Time(), 0.5, 1e-6);
    Step(0.5f);
    EXPECT_NEAR(Time(), 0.75, 1e-6);

    animator->Play("Run"); // already playing: keeps its time
    EXPECT_NEAR(Time(), 0.75, 1e-6);
    animator->Play(StringToHash("Idle")); // another state: from the start
    EXPECT_TRUE(Current("Idle"));
    EXPECT_NEAR(Time(), 0.0, 1e-6);

    Step(0.4f);
    animator->Play(0, 0, 0); // restart whatever layer 0 plays
    EXPECT_TRUE(Current("Idle"));
    EXPECT_NEAR(Time(), 0.0, 1e-6);

    animator->Play("Fire"); // layer -1: found on layer 1
    EXPECT_TRUE(Current("Fire", 1));
    EXPECT_TRUE(Current("Idle", 0));

    animator->Play("Fire", 0); // not on layer 0
    animator->Play("Nowhere");
    EXPECT_TRUE(Current("Idle", 0));
    EXPECT_TRUE(Current("Fire", 1));
}

TEST_F(PlaybackTest, CrossFadeBlendsOverItsDuration) {
    Step(0.5f);
    animator->CrossFadeInFixedTime("Run", 0.5f, 0, 0);
    ASSERT_TRUE(animator->IsInTransition(0));
    for (int i = 1; i <= 3; ++i) {
        Step(0.125f);
        const AnimatorLayerPose pose = animator->GetLayerPose(0);
        EXPECT_NEAR(pose.blend, 0.25f * i, 1e-6f) << "step " << i;
        EXPECT_EQ(pose.currentHash, StringToHash("Idle"));
        EXPECT_NEAR(pose.currentTime, 0.5f + 0.125f * i, 1e-6f);
        EXPECT_EQ(pose.nextHash, StringToHash("Run"));
        EXPECT_NEAR(pose.nextTime, 0.0625f * i, 1e-6f);
        EXPECT_TRUE(animator->GetNextStateInfo(0).IsName("Run"));
    }
    Step(0.125f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_FALSE(animator->GetNextStateInfo(0).IsValid());
    EXPECT_TRUE(Current("Run"));
    EXPECT_NEAR(Time(), 0.25, 1e-5);
    EXPECT_EQ(animator->GetLayerPose(0).blend, 0);
}

TEST_F(PlaybackTest, CrossFadeDurationIsAFractionOfTheSourceStateAndCanRestartTheSameState) {
    animator->Play("Run", 0, 0.3f); // 2 s state
    animator->CrossFade("Idle", 0.25f, 0); // 0.5 s
    Step(0.25f);
    EXPECT_NEAR(animator->GetLayerPose(0).blend, 0.5f, 1e-5f);
    Step(0.25f);
    EXPECT_TRUE(Current("Idle"));
    EXPECT_FALSE(animator->IsInTransition(0));

    // Firing again while "Fire" plays restarts it through a short cross-fade.
    animator->SetLayerWeight(1, 1);
    animator->CrossFade("Fire", 0.1f, 1, 0);
    Step(0.3f);
    animator->CrossFade("Fire", 0.1f, 1, 0);
    ASSERT_TRUE(animator->IsInTransition(1));
    EXPECT_TRUE(animator->GetNextStateInfo(1).IsName("Fire"));
    EXPECT_NEAR(animator->GetNextStateInfo(1).normalizedTime, 0.0, 1e-6);
    EXPECT_NEAR(animator->GetCurrentStateInfo(1).normalizedTime, 0.6, 1e-5);
    // Without a time it is left alone while it is the destination.
    animator->CrossFade("Fire", 0.1f, 1);
    EXPECT_NEAR(animator->GetNextStateInfo(1).normalizedTime, 0.0, 1e-6);
    // A zero duration switches at once.
    animator->CrossFade("Empty", 0, 1);
    EXPECT_FALSE(animator->IsInTransition(1));
    EXPECT_TRUE(Current("Empty", 1));
}

TEST_F(PlaybackTest, CrossFadeDuringACrossFadeStartsFromTheHeavierState) {
    animator->CrossFadeInFixedTime("Run", 1, 0, 0);
    Step(0.25f); // Idle still weighs more
    animator->CrossFadeInFixedTime("Hit", 1, 0, 0);
    EXPECT_TRUE(Current("Idle"));
    EXPECT_TRUE(animator->GetNextStateInfo(0).IsName("Hit"));
    Step(0.75f); // Hit now weighs more
    animator->CrossFadeInFixedTime("Run", 1, 0, 0);
    EXPECT_TRUE(Current("Hit"));
    EXPECT_NEAR(Time(), 1.5, 1e-6) << "Hit keeps the time it had reached";
    EXPECT_TRUE(animator->GetNextStateInfo(0).IsName("Run"));
    EXPECT_EQ(animator->GetLayerPose(0).blend, 0);
}

TEST_F(PlaybackTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
    animator->SetTrigger("Hit");
    Step(0.1f);
    EXPECT_TRUE(Current("Hit"));
    EXPECT_FALSE(animator->GetTrigger("Hit"));

    // Already in Hit and the any-state transition may not restart it: the
    // trigger waits.
    animator->SetTrigger("Hit");
    Step(0.1f);
    EXPECT_TRUE(animator->GetTrigger("Hit"));
    EXPECT_NEAR(Time(), 0.2, 1e-5);
    animator->ResetTrigger("Hit");

    // Hit ends at its exit time (1.0 of 0.5 s) and fades to Idle over 0.1 s.
    Step(0.3f);
    EXPECT_TRUE(Current("Hit"));
    EXPECT_FALSE(animator->IsInTransition(0));
    Step(0.1f);
    EXPECT_TRUE(animator->GetNextStateInfo(0).IsName("Idle"));
    Step(0.1f);
    EXPECT_TRUE(Current("Idle"));
    EXPECT_FALSE(animator->GetTrigger("Hit"));
}

TEST_F(PlaybackTest, ResetTriggerBeforeTheUpdateCancelsTheTransition) {
    animator->SetTrigger("Hit");
    animator->ResetTrigger("Hit");
    Step(0.1f);
    EXPECT_TRUE(Current("Idle"));
}

TEST_F(PlaybackTest, ExitTimeOfALoopingStateIsOfferedOncePerLoop) {
    animator->SetBool("Moving", true);
    Step(0.1f); // Idle -> Run, 0.25 s fade
    Step(0.3f);
    ASSERT_TRUE(Current("Run"));
    // Run time is now 0.15 (2 s loop); "Stop" is set at 0.6, after the exit
    // point of the first loop has passed.
    Step(0.9f);
    EXPECT_NEAR(Time(), 0.6, 1e-5);
    animator->SetBool("Moving", false);
    animator->SetBool("Stop", true);
    Step(0.1f, 15); // up to 1.35: the condition holds but the exit point is 1.5
    EXPECT_TRUE(Current("Run"));
    EXPECT_NEAR(Time(), 1.35, 1e-4);
    Step(0.1f, 4); // passes 1.5
    EXPECT_TRUE(Current("Idle"));
}

TEST_F(PlaybackTest, LayerWeightsAreClampedAndFoundByName) {
    EXPECT_EQ(animator->LayerCount(), 2);
    EXPECT_EQ(animator->GetLayerIndex("Layer Actions"), 1);
    EXPECT_EQ(animator->GetLayerIndex(StringToHash("Base")), 0);
    EXPECT_EQ(animator->GetLayerIndex("Layer Holster"), -1);
    EXPECT_EQ(animator->GetLayerWeight(1), 0);
    animator->SetLayerWeight(1, 0.3f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.3f);
    EXPECT_FLOAT_EQ(animator->GetLayerPose(1).weight, 0.3f);
    animator->SetLayerWeight(1, 1.5f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1);
    animator->SetLayerWeight(1, -2);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0);
    animator->SetLayerWeight(7, 1); // no such layer
    animator->SetLayerWeight(0, 0.2f);
    EXPECT_FLOAT_EQ(animator->GetLayerPose(0).weight, 1) << "the base layer always plays fully";
    animator->Rebind();
    EXPECT_EQ(animator->GetLayerWeight(1), 0);
}

TEST_F(PlaybackTest, DisabledAnimatorDoesNotAdvance) {
    engine.Frame(0.1f);
    const double before = Time();
    EXPECT_NEAR(before, 0.1, 1e-5) << "the frame hook advances it";
    animator->SetEnabled(false);
    engine.RunFrames(5, 0.1f);
    Step(0.5f);
    EXPECT_EQ(Time(), before);
    animator->SetTrigger("Hit");
    engine.Frame(0.1f);
    EXPECT_TRUE(Current("Idle")) << "no transitions while disabled";

    animator->SetEnabled(true);
    engine.Frame(0.1f);
    EXPECT_TRUE(Current("Hit"));
}

TEST_F(PlaybackTest, RebindReturnsToDefaultStates) {
    animator->Play("Run", 0, 0.4f);
    animator->Play("Fire", 1, 0.2f);
    animator->CrossFadeInFixedTime("Idle", 1, 0);
    animator->Rebind();
    EXPECT_TRUE(Current("Idle"));
    EXPECT_TRUE(Current("Empty", 1));
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(Time(), 0);
}

} // namespace
} // namespace arena::test
