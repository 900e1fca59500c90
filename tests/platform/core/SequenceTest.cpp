/*
 * Checks sequences, the coroutines that components start and that the scene resumes frame by
 * frame. A Runner component offers one coroutine for each kind of wait and logs every step it
 * reaches. Starting one runs it up to its first wait; each engine frame then resumes those whose
 * wait is over. A test starts a sequence, runs frames and compares the log, or counts what is
 * still running on the component and in the scene. Sequences end by themselves, by request, or
 * when their owner is deactivated or destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"

using namespace arena;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> log;
    bool flag = false;
    int counter = 0;

    Sequence Coroutine_Steps() {
        log.push_back("step1");
        co_await NextFrame();
        log.push_back("step2");
        co_await WaitSeconds(0.5);
        log.push_back("step3");
    }
    Sequence Coroutine_Until() {
        // The condition reads the member each time it is tested, so a test can change the flag
        // while the sequence waits.
        co_await WaitUntil([this] { return flag; });
        log.push_back("until");
    }
    Sequence Coroutine_While() {
        co_await WaitWhile([this] { return flag; });
        log.push_back("while");
    }
    Sequence Coroutine_Inner(int n) {
        log.push_back("inner" + std::to_string(n));
        co_await NextFrame();
        log.push_back("inner-end" + std::to_string(n));
    }
    // Finishes without any wait. The co_return is what makes the method a coroutine, and a
    // sequence that awaits it goes on in the same frame.
    Sequence Coroutine_Instant() {
        log.push_back("instant");
        co_return;
    }
    Sequence Coroutine_Outer() {
        log.push_back("outer");
        co_await Coroutine_Inner(1);
        log.push_back("between");
        co_await Coroutine_Instant();
        co_await Coroutine_Inner(2);
        log.push_back("outer-end");
    }
    Sequence Coroutine_Forever() {
        // Its destructor runs when the suspended coroutine is destroyed. The loop below has no
        // exit, so the entry in the log proves that stopping unwinds the locals.
        struct Guard {
            std::vector<std::string>* l;
            ~Guard() { l->push_back("unwound"); }
        } guard{&log};
        for (;;) {
            ++counter;
            co_await NextFrame();
        }
    }
    Sequence Coroutine_DeactivateSelf() {
        log.push_back("before");
        Owner()->SetActive(false);
        log.push_back("after"); // runs: stopping takes effect at the next wait
        co_await NextFrame();
        log.push_back("never");
    }
};

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        go = engine.GetScene().CreateObject("runner");
        r = go->AddComponent<Runner>();
    }
    using V = std::vector<std::string>;
    Engine engine;
    GameObject* go = nullptr;
    // The scene owns the component. This pointer must not be used after the object has been
    // destroyed, and with it goes the log.
    Runner* r = nullptr;
};

TEST_F(SequenceTest, FirstStepRunsInsideStartCall) {
    r->StartSequence(r->Coroutine_Steps());
    EXPECT_EQ(r->log, (V{"step1"}));
}

TEST_F(SequenceTest, NextFrameAndSecondsWaitInGameTime) {
    r->StartSequence(r->Coroutine_Steps());
    // The first frame ends the one-frame wait, and the 0.5 s are counted from this point.
    engine.Frame(0.1f);
    EXPECT_EQ(r->log, (V{"step1", "step2"}));
    engine.RunFrames(4, 0.1f); // 0.4 s since step2
    EXPECT_EQ(r->log.size(), 2u);
    engine.Frame(0.1f); // 0.5 s
    EXPECT_EQ(r->log.back(), "step3");
    EXPECT_EQ(r->RunningSequences(), 0);
}

TEST_F(SequenceTest, SecondsWaitFollowsTimeScaleNotRealTime) {
    r->StartSequence(r->Coroutine_Steps());
    engine.Frame(0.1f);
    engine.GetClock().timeScale = 0;
    // Two seconds of frames pass with time scaled to 0 and use up none of the wait. The five
    // frames after that supply the whole 0.5 s.
    engine.RunFrames(20, 0.1f);
    EXPECT_EQ(r->log.size(), 2u) << "paused game time: no progress";
    engine.GetClock().timeScale = 1;
    engine.RunFrames(5, 0.1f);
    EXPECT_EQ(r->log.back(), "step3");
}

TEST_F(SequenceTest, UntilAndWhileTestTheConditionOncePerFrameFromTheNextFrame) {
    r->flag = true;
    r->StartSequence(r->Coroutine_Until());
    // Unlike plain code before a wait, the condition is not looked at inside the start call.
    EXPECT_TRUE(r->log.empty()) << "even a true condition waits for the next frame";
    engine.Frame(0.01f);
    EXPECT_EQ(r->log, (V{"until"}));

    r->log.clear();
    r->StartSequence(r->Coroutine_While());
    engine.RunFrames(3, 0.01f);
    EXPECT_TRUE(r->log.empty());
    r->flag = false;
    engine.Frame(0.01f);
    EXPECT_EQ(r->log, (V{"while"}));
}

TEST_F(SequenceTest, NestedSequencesRunAndAreWaitedFor) {
    r->StartSequence(r->Coroutine_Outer());
    EXPECT_EQ(r->log, (V{"outer", "inner1"}));
    engine.Frame(0.01f);
    // All this happens in one frame: the first inner sequence ends, the outer one resumes at once,
    // passes through the instant one, and starts the second inner one up to its wait.
    EXPECT_EQ(r->log, (V{"outer", "inner1", "inner-end1", "between", "instant", "inner2"}));
    engine.Frame(0.01f);
    EXPECT_EQ(r->log.back(), "outer-end");
    EXPECT_EQ(r->RunningSequences(), 0);
}

TEST_F(SequenceTest, StartedOnInactiveObjectNeverRuns) {
    go->SetActive(false);
    const SequenceHandle h = r->StartSequence(r->Coroutine_Steps());
    // A refused start gives an empty handle. The sequence is dropped, not kept for later, so
    // activating the object does not begin it.
    EXPECT_FALSE(h);
    go->SetActive(true);
    engine.RunFrames(10, 0.1f);
    EXPECT_TRUE(r->log.empty());
}

TEST_F(SequenceTest, StoppedByOwnerDeactivationAndUnwound) {
    r->StartSequence(r->Coroutine_Forever());
    engine.RunFrames(3, 0.01f);
    // One pass runs inside the start call and one in each of the three frames.
    EXPECT_EQ(r->counter, 4);
    go->SetActive(false);
    // No frame has run since the deactivation, so the coroutine is unwound within SetActive.
    EXPECT_EQ(r->log, (V{"unwound"}));
    go->SetActive(true);
    engine.RunFrames(3, 0.01f);
    EXPECT_EQ(r->counter, 4) << "reactivation does not restart it";
}

TEST_F(SequenceTest, StoppingByHandleAndStopAll) {
    SequenceHandle a = r->StartSequence(r->Coroutine_Forever());
    r->StartSequence(r->Coroutine_Forever());
    EXPECT_EQ(r->RunningSequences(), 2);
    r->StopSequence(a);
    // The handle turns empty once its sequence is stopped; the other sequence on the same
    // component is not affected.
    EXPECT_FALSE(a);
    EXPECT_EQ(r->RunningSequences(), 1);
    r->StopAllSequences();
    EXPECT_EQ(r->RunningSequences(), 0);
    EXPECT_EQ(engine.GetScene().Sequences().Count(), 0u);
}

TEST_F(SequenceTest, OwnerDestroyedWhileWaiting) {
    r->StartSequence(r->Coroutine_Steps());
    engine.Frame(0.1f); // now waiting 0.5 s
    engine.GetScene().Destroy(go);
    engine.Frame(0.1f);
    // Looks at the scene's count and not at the component, which went with its object at the end
    // of the frame.
    EXPECT_EQ(engine.GetScene().Sequences().Count(), 0u);
    engine.RunFrames(10, 0.1f); // must not resume into a dead owner
}

TEST_F(SequenceTest, SequenceThatDeactivatesItsOwnerStopsAtItsNextWait) {
    Runner* self = r;
    self->StartSequence(self->Coroutine_DeactivateSelf());
    EXPECT_EQ(self->log, (V{"before", "after"}));
    // These frames would reach the last step if the sequence had stayed registered after its owner
    // was deactivated.
    engine.RunFrames(3, 0.01f);
    EXPECT_EQ(self->log.size(), 2u);
    EXPECT_EQ(self->RunningSequences(), 0);
}

TEST_F(SequenceTest, ManySequencesStartAndFinishWithoutLeaks) {
    for (int i = 0; i < 1000; ++i) r->StartSequence(r->Coroutine_Inner(i));
    EXPECT_EQ(engine.GetScene().Sequences().Count(), 1000u);
    engine.Frame(0.01f);
    EXPECT_EQ(engine.GetScene().Sequences().Count(), 0u);
    // Each sequence logs one line in its start call and one in the single frame: 2 * 1000.
    EXPECT_EQ(r->log.size(), 2000u);
}

} // namespace

namespace {

// Several sequences on one owner have to go together. Both the owner's count and the scene's count
// must reach zero, without a frame in between.
TEST(SequenceStop, DeactivationStopsEverySequenceOfTheOwner) {
    Engine engine;
    GameObject* go = engine.GetScene().CreateObject("runner");
    auto* r = go->AddComponent<Runner>();
    for (int i = 0; i < 5; ++i) r->StartSequence(r->Coroutine_Forever());
    go->SetActive(false);
    EXPECT_EQ(r->RunningSequences(), 0);
    EXPECT_EQ(engine.GetScene().Sequences().Count(), 0u);
}

} // namespace
