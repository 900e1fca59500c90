/*
 * Drives an animator through known lengths of time and compares the events a recording receiver
 * hears with the ones whose times were crossed. SetUp builds the two-layer controller, Step
 * advances it, and the receiver collects events in `heard` until Take empties it. A test that
 * skips Take carries earlier events into its next expectation. The cases cover wraps, jumps by
 * Play, one-shot ends, disabling, layer weight and replaying from inside a callback.
 */
#include "AnimatorFixture.h"

namespace arena::test {
namespace {

using Names = std::vector<std::string>;

// Base: Loop (1 s loop) with "Start" at 0 and "Half" at 0.5; Once (1 s) with
// "End" at 1 (int 7). "Upper" (weight 0): Wave (1 s loop) with "Wave" at 0.5.
std::shared_ptr<const AnimatorController> EventController() {
    auto c = std::make_shared<AnimatorController>("events");
    const int base = c->AddLayer("Base");
    // The first state added to a layer is the one that plays without a Play call, and the loop
    // cases rely on that.
    c->AddState(base, {.name = "Loop", .length = 1, .loop = true});
    c->AddState(base, {.name = "Once", .length = 1});
    // "Half" is added before "Start" on purpose for the checks: the expected lists have "Start"
    // first, so events must fire by time and not by the order they were added.
    c->AddEvent(base, "Loop", 0.5f, "Half");
    c->AddEvent(base, "Loop", 0.0f, "Start");
    c->AddEvent(base, "Once", 1.0f, "End", 7);
    const int upper = c->AddLayer("Upper", 0);
    c->AddState(upper, {.name = "Wave", .length = 1, .loop = true});
    c->AddEvent(upper, "Wave", 0.5f, "Wave");
    return c;
}

class EventTest : public AnimatorTest {
protected:
    void SetUp() override { Make(EventController()); }
    // Returns the names heard since the last call and clears the record, so each expectation
    // covers just the steps in between. Called alone, it discards them.
    Names Take() {
        Names n = receiver->Names();
        receiver->heard.clear();
        return n;
    }
};

struct StepCase {
    const char* label;
    std::vector<std::pair<float, Names>> steps; // update length -> events heard in it
    // GoogleTest finds this by argument-dependent lookup and prints the label instead of the raw
    // bytes.
    friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.label; }
};

class LoopEventTest : public EventTest, public ::testing::WithParamInterface<StepCase> {};

// An event fires when an update ends on it and not again when the next one starts there: 0.25 ->
// 0.5 hears "Half", 0.5 -> 0.75 hears nothing. Time 0 is the exception, heard by the first update
// even if that has zero length.
TEST_P(LoopEventTest, EventsFireOncePerCrossing) {
    for (const auto& [dt, expected] : GetParam().steps) {
        const double from = Time();
        Step(dt);
        EXPECT_EQ(Take(), expected) << "update from " << from << " by " << dt;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoopEventTest,
    ::testing::Values(
        StepCase{"small steps across two wraps",
                 {{0.25f, {"Start"}}, {0.25f, {"Half"}}, {0.25f, {}}, {0.25f, {"Start"}}, {0.6f, {"Half"}},
                  {0.5f, {"Start"}}, {0.3f, {}}}},
        StepCase{"one long update crosses several loops in order",
                 {{2.25f, {"Start", "Half", "Start", "Half", "Start"}}, {0.25f, {"Half"}}}},
        StepCase{"zero-length updates fire the start once", {{0.0f, {"Start"}}, {0.0f, {}}, {0.4f, {}}}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "zero-length updates"
        // becomes "zero_length_updates". Labels that differ only in punctuation would collide.
        std::string s = info.param.label;
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

TEST_F(EventTest, PlayFromZeroFiresTheStartEventOnce) {
    Step(0.3f);
    Take();
    animator->Play("Loop", 0, 0);
    Step(0.1f);
    EXPECT_EQ(Take(), Names{"Start"});
    Step(0.1f);
    EXPECT_EQ(Take(), Names{});
}

TEST_F(EventTest, JumpsMadeByPlayFireNothingInBetween) {
    Step(0.1f);
    Take();
    animator->Play("Loop", 0, 0.8f); // forward past "Half"
    Step(0.1f);
    EXPECT_EQ(Take(), Names{});
    animator->Play("Loop", 0, 0.2f); // backwards: no wrap, no "Start"
    Step(0.1f);
    EXPECT_EQ(Take(), Names{});
    Step(0.25f); // 0.3 -> 0.55
    EXPECT_EQ(Take(), Names{"Half"});
}

TEST_F(EventTest, EndEventOfAOneShotStateFiresOnceWithItsArgument) {
    animator->Play("Once", 0, 0);
    Step(0.6f);
    EXPECT_EQ(Take(), Names{});
    // 0.6 + 0.6 runs past the 1 s length, so the event at the very end must fire although the time
    // stops there.
    Step(0.6f);
    ASSERT_EQ(receiver->heard.size(), 1u);
    EXPECT_EQ(receiver->heard[0].intParameter, 7);
    EXPECT_EQ(receiver->heard[0].state, StringToHash("Once"));
    Take();
    Step(1.0f);
    EXPECT_EQ(Take(), Names{}) << "a finished state stays at its end";
    EXPECT_FLOAT_EQ(animator->GetLayerPose(0).currentTime, 1.0f);
}

TEST_F(EventTest, DisabledAnimatorFiresNoEvents) {
    Step(0.4f);
    Take();
    animator->SetEnabled(false);
    Step(0.4f);
    engine.RunFrames(3, 0.25f);
    EXPECT_EQ(Take(), Names{});
    animator->SetEnabled(true);
    // Resumes at 0.4 and crosses 0.5. Had time run on while disabled, this step would go from 1.55
    // to 1.75 and hear nothing.
    Step(0.2f);
    EXPECT_EQ(Take(), Names{"Half"});
}

TEST_F(EventTest, UpperLayerFiresOnlyWhileItHasWeight) {
    Step(0.6f);
    EXPECT_EQ(Take(), (Names{"Start", "Half"})) << "weight 0: no Wave";
    animator->SetLayerWeight(1, 0.5f);
    // One second is a whole loop, so each event is crossed once. "Half" and "Wave" share a loop
    // time, which makes layer order visible.
    Step(1.0f);
    EXPECT_EQ(Take(), (Names{"Start", "Half", "Wave"})) << "base layer first, then upper";
}

TEST_F(EventTest, EveryReceiverOnTheObjectHearsEventsDuringFrames) {
    auto* second = object->AddComponent<RecordingReceiver>();
    second->SetEnabled(false);
    engine.RunFrames(6, 0.1f);
    EXPECT_EQ(receiver->Names(), (Names{"Start", "Half"}));
    EXPECT_EQ(second->Names(), (Names{"Start", "Half"})) << "disabled receivers are called too";
}

TEST_F(EventTest, ReceiverMayReplayTheAnimatorFromItsCallback) {
    int replays = 0;
    receiver->onEvent = [&](const AnimationEvent& e) {
        // Counts "Half" events, since && skips the increment for other names, and replays on the
        // first alone.
        if (e.nameHash == StringToHash("Half") && replays++ == 0) e.animator->Play("Once", 0, 0);
    };
    Step(0.6f);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Once"));
    EXPECT_EQ(Take(), (Names{"Start", "Half"}));
    Step(1.0f);
    EXPECT_EQ(Take(), Names{"End"});
    EXPECT_EQ(replays, 1);
}

} // namespace
} // namespace arena::test
