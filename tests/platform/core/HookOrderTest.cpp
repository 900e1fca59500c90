/*
 * Steps an Engine frame by frame and compares the hooks its components receive with exact expected
 * lists. Recording components append to the fixture's vector through g_log, and Take hands over
 * and clears what has gathered. Each expectation therefore covers just the hooks since the
 * previous Take, so moving a Take or a Frame call changes what a test means. The later tests
 * follow object lifetime and scene loading instead, through Ref handles that turn false once their
 * object is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"

using namespace arena;

namespace {

// Null outside the span from SetUp to TearDown, so hooks that run while the fixture's engine is
// being torn down are dropped, not recorded.
std::vector<std::string>* g_log = nullptr;

// Records every hook it receives as "<name>:<hook>".
class Counting : public Component {
public:
    // The mask selects just the per-frame and physics hooks. With 0 the component still gets
    // created, enabled, first, disabled, destroyed and pause, as the tests below rely on.
    explicit Counting(std::string name, std::uint32_t hooks = Hook::Frame | Hook::AfterFrame | Hook::PhysicsStep)
        : _name(std::move(name)) {
        UseHooks(hooks);
    }
    void OnCreated() override { Log("created"); }
    void OnEnabled() override { Log("enabled"); }
    void OnDisabled() override { Log("disabled"); }
    void OnFirstFrame() override { Log("first"); }
    void OnFrame() override { Log("frame"); }
    void OnAfterFrame() override { Log("after"); }
    void OnPhysicsStep() override { Log("physics"); }
    void OnDestroyed() override { Log("destroyed"); }
    void OnApplicationPause(bool p) override { Log(p ? "pause" : "resume"); }

private:
    void Log(const char* what) {
        if (g_log) g_log->push_back(_name + ":" + what);
    }
    std::string _name;
};

class HookTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
    // Copies before clearing, so the returned list stays intact while the next stretch of hooks
    // starts from an empty log.
    std::vector<std::string> Take() {
        auto r = log;
        log.clear();
        return r;
    }
    // Declared ahead of engine: members are destroyed in reverse order, so the log outlives the
    // engine that feeds it.
    std::vector<std::string> log;
    Engine engine;
    Scene& scene = engine.GetScene();
};

using V = std::vector<std::string>;

TEST_F(HookTest, HooksRunInFrameOrder) {
    GameObject* go = scene.CreateObject("a");
    go->AddComponent<Counting>("a");
    EXPECT_EQ(Take(), (V{"a:created", "a:enabled"}));
    engine.Frame(0.02f); // exactly one physics step
    // No physics step before the first frame hook: it waits for it.
    EXPECT_EQ(Take(), (V{"a:first", "a:frame", "a:after"}));
    // The component has had its first frame by now, so the physics hook comes through, ahead of
    // the frame hook, and "first" is not repeated.
    engine.Frame(0.02f);
    EXPECT_EQ(Take(), (V{"a:physics", "a:frame", "a:after"}));
}

TEST_F(HookTest, ComponentsWithoutHooksCostNoPerFrameCalls) {
    GameObject* go = scene.CreateObject("a");
    go->AddComponent<Counting>("idle", 0);
    Take();
    // 0.05 s spans two whole physics steps of 0.02 s, yet a component with an empty mask gets
    // neither physics nor frame calls, just its single "first".
    engine.Frame(0.05f);
    engine.Frame(0.05f);
    EXPECT_EQ(Take(), (V{"idle:first"}));
}

TEST_F(HookTest, TemplateBuildCreatesEveryComponentBeforeAnyIsEnabled) {
    {
        // While the scope is open, hooks are held back, which the empty log at its end shows.
        // Closing the inner block is what releases them.
        Scene::BuildScope scope(scene);
        GameObject* root = scene.CreateObject("root");
        root->AddComponent<Counting>("r");
        GameObject* child = scene.CreateObject("child", &root->GetTransform());
        child->AddComponent<Counting>("c");
        EXPECT_TRUE(Take().empty());
    }
    // Two passes over the tree, parent before child in each: a component may rely on its whole
    // template being created by the time it is enabled.
    EXPECT_EQ(Take(), (V{"r:created", "c:created", "r:enabled", "c:enabled"}));
}

TEST_F(HookTest, InactiveObjectGetsCreatedOnlyWhenActivated) {
    GameObject* go = scene.CreateObject("a");
    // Switched off before the component is added. The other way round, created and enabled would
    // run at once, inside AddComponent.
    go->SetActive(false);
    go->AddComponent<Counting>("a");
    engine.Frame(0.1f);
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_EQ(Take(), (V{"a:created", "a:enabled"}));
    go->SetActive(false);
    go->SetActive(true);
    // Created is not repeated on the second activation; from then on switching the object yields
    // only the disabled and enabled pair.
    EXPECT_EQ(Take(), (V{"a:disabled", "a:enabled"}));
}

TEST_F(HookTest, DisabledComponentGetsNoFrameHooksAndStartsOnlyWhenEnabled) {
    GameObject* go = scene.CreateObject("a");
    auto* c = go->AddComponent<Counting>("a", Hook::Frame);
    c->SetEnabled(false);
    // Drops created, enabled and disabled, which have already run by now, so the next list shows
    // the frame alone.
    Take();
    engine.Frame(0.01f);
    EXPECT_EQ(Take(), (V{}));
    c->SetEnabled(true);
    engine.Frame(0.01f);
    // "enabled" comes straight from SetEnabled, while "first" waits for the next frame and
    // directly precedes that frame's own hook.
    EXPECT_EQ(Take(), (V{"a:enabled", "a:first", "a:frame"}));
}

TEST_F(HookTest, DestructionHappensAtEndOfFrame) {
    GameObject* go = scene.CreateObject("a");
    go->AddComponent<Counting>("a", Hook::Frame);
    GameObject* child = scene.CreateObject("b", &go->GetTransform());
    child->AddComponent<Counting>("b", 0);
    engine.Frame(0.01f);
    Take();
    // Weak handles: they watch the two objects without keeping them alive.
    Ref<GameObject> ref(go), childRef(child);
    scene.Destroy(go);
    EXPECT_TRUE(ref) << "still alive until the end of the frame";
    // The mark is set at once although the object lives on, so code holding the pointer can tell
    // within the same frame.
    EXPECT_TRUE(go->IsDestroyed());
    EXPECT_TRUE(Take().empty());
    engine.Frame(0.01f);
    // The doomed object still gets its last frame hook. Then the whole subtree is disabled before
    // any of it is destroyed, parent first both times. The child has no "frame" entry because its
    // mask is 0.
    EXPECT_EQ(Take(), (V{"a:frame", "a:disabled", "b:disabled", "a:destroyed", "b:destroyed"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(HookTest, DelayedDestructionWaitsForGameTime) {
    GameObject* go = scene.CreateObject("a");
    Ref<GameObject> ref(go);
    scene.Destroy(go, 0.5f);
    // Four frames make 0.4 s, short of the 0.5 s delay, and two more make 0.6 s, past it. Neither
    // check lands on 0.5 itself, where float rounding of the sum would decide.
    engine.RunFrames(4, 0.1f);
    EXPECT_TRUE(ref);
    engine.RunFrames(2, 0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(HookTest, DestroyingAComponentLeavesTheObject) {
    GameObject* go = scene.CreateObject("a");
    auto* c = go->AddComponent<Counting>("a", 0);
    Ref<Counting> ref(c);
    scene.Destroy(c);
    engine.Frame(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Counting>(), nullptr);
    EXPECT_EQ(scene.ObjectCount(), 1u);
}

TEST_F(HookTest, ApplicationEventsReachActiveComponentsOnly) {
    GameObject* a = scene.CreateObject("a");
    a->AddComponent<Counting>("a", 0);
    GameObject* b = scene.CreateObject("b");
    b->AddComponent<Counting>("b", 0);
    b->SetActive(false);
    // Drops the entries from setup, including the "disabled" of b, so only the pause and resume
    // calls are compared.
    Take();
    engine.SendPause(true);
    engine.SendPause(false);
    EXPECT_EQ(Take(), (V{"a:pause", "a:resume"}));
}

TEST_F(HookTest, ObjectsKeptOnLoadSurviveASceneChange) {
    Scene::RegisterScene("Two", [](Scene& s) { s.CreateObject("fresh")->AddComponent<Counting>("fresh", 0); });
    GameObject* kept = scene.CreateObject("kept");
    GameObject* keptChild = scene.CreateObject("keptChild", &kept->GetTransform());
    scene.DontDestroyOnLoad(keptChild); // marks its root
    GameObject* gone = scene.CreateObject("gone");
    Ref<GameObject> keptRef(kept), goneRef(gone);
    ASSERT_TRUE(scene.LoadScene("Two"));
    // An unknown name is refused with false and does not disturb the load of "Two", whose name the
    // scene carries at the end.
    EXPECT_FALSE(scene.LoadScene("NoSuchScene"));
    engine.Frame(0.01f);
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(goneRef);
    EXPECT_NE(scene.Find("fresh"), nullptr);
    EXPECT_EQ(scene.Name(), "Two");
}

} // namespace

namespace {

TEST_F(HookTest, AnAsynchronousLoadUnloadsAtTheFrameEndThenBuildsAtTheNext) {
    // Static so that the lambda can count without a capture, and set to 0 separately because a
    // static's value carries over when the test is repeated in one process.
    static int builds;
    builds = 0;
    Scene::RegisterScene("Three", [](Scene& s) {
        ++builds;
        s.CreateObject("built");
    });
    EXPECT_EQ(scene.LoadSceneAsync("NoSuchScene"), nullptr);
    GameObject* kept = scene.CreateObject("kept");
    scene.DontDestroyOnLoad(kept);
    Ref<GameObject> gone(scene.CreateObject("gone"));
    const auto load = scene.LoadSceneAsync("Three");
    ASSERT_NE(load, nullptr);
    // Progress is checked at three points: 0 when asked for, 0.5 once the old scene is unloaded,
    // done after the new one is built.
    EXPECT_EQ(load->Progress(), 0);
    EXPECT_TRUE(gone) << "nothing happens before the frame ends";
    engine.Frame(0.01f);
    EXPECT_FALSE(gone);
    EXPECT_EQ(load->Progress(), 0.5f);
    EXPECT_FALSE(load->IsDone());
    // The unloading frame does not build yet, so for the stretch between two frames only kept
    // objects exist.
    EXPECT_EQ(builds, 0);
    engine.Frame(0.01f);
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(builds, 1);
    EXPECT_NE(scene.Find("built"), nullptr);
    EXPECT_NE(scene.Find("kept"), nullptr);
    EXPECT_EQ(scene.Name(), "Three");

    // A second load asked for while one runs replaces what the first built.
    const auto first = scene.LoadSceneAsync("Three");
    // Unloads for the first load; its build is still to come when the second load is asked for.
    engine.Frame(0.01f);
    const auto second = scene.LoadSceneAsync("Three");
    // Both loads advance in this frame: the first builds at its start, and the second unloads at
    // its end, taking away the object just built.
    engine.Frame(0.01f);
    EXPECT_TRUE(first->IsDone());
    EXPECT_EQ(second->Progress(), 0.5f);
    EXPECT_EQ(scene.Find("built"), nullptr) << "the second load's unloading took the first one's scene";
    engine.Frame(0.01f);
    EXPECT_TRUE(second->IsDone());
    // One build from the load at the top of the test, one from first and one from second: the
    // replaced load still ran its builder.
    EXPECT_EQ(builds, 3);
    EXPECT_NE(scene.Find("built"), nullptr);
}

} // namespace
