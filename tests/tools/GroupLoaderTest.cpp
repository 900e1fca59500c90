/*
 * Drives the shared GroupLoader through real engine frames and checks what it reports before,
 * during and after a load. The fixture registers two small templates by name, and the tests ask
 * the loader for them, then run frames until a callback sets a flag. Since the loader is one
 * instance shared by the tests, it is cleaned up both before and after each of them.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "tools/GroupLoader.h"

using namespace arena;

namespace {

class GroupLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        GroupLoader::Instance().Cleanup();
        // The lambda holds a pointer to this fixture, so the template must not be built once the
        // test object is gone.
        Resources::RegisterTemplate("Test/Box", [this](GameObject& root) {
            ++built;
            root.SetTag("Box");
        });
        Resources::RegisterTemplate("Test/Ball", [](GameObject& root) { root.SetTag("Ball"); });
    }
    void TearDown() override {
        GroupLoader::Instance().Cleanup();
        Resources::Reset();
    }
    // Runs frames of 25 ms until `done` or a time limit.
    template <typename F> void RunUntil(F done, double seconds = 3) {
        // Three seconds at 0.025 give at most 120 frames, and none if `done` already holds.
        // Hitting the limit is not reported, so a test has to check the outcome itself.
        for (int i = 0; i < seconds / 0.025 && !done(); ++i) engine.Frame(0.025f);
    }
    Engine engine;
    int built = 0;
    GroupLoader& loader = GroupLoader::Instance();
};

TEST_F(GroupLoaderTest, UncachedGroupFinishesWhenTheLastLoadCompletes) {
    bool finished = false;
    int statics = 0;
    const SubscriptionId sub = loader.StaticFinishCallback.Subscribe([&] { ++statics; });
    loader.LoadResources(std::vector<std::string>{"Test/Box", "Test/Ball"}, [&] { finished = true; });
    // No frame has run yet, so the group is still pending and its progress is exactly zero.
    EXPECT_TRUE(loader.Loading());
    EXPECT_EQ(loader.Progress(), 0.0f);
    EXPECT_FALSE(loader.IsAllDone());
    RunUntil([&] { return finished; });
    EXPECT_TRUE(finished);
    EXPECT_EQ(statics, 1);
    EXPECT_FALSE(loader.Loading());
    EXPECT_FLOAT_EQ(loader.Progress(), 1.0f);
    EXPECT_FALSE(loader.HasResource("Test/Box")) << "uncached entries are removed as they complete";
    EXPECT_TRUE(loader.IsAllDone()) << "an empty list counts as done";
    EXPECT_GE(loader.Elapsed(), 0.0);
    // The subscriber refers to a local variable while the loader outlives the test, so it has to
    // be removed before returning.
    loader.StaticFinishCallback.Unsubscribe(sub);
}

TEST_F(GroupLoaderTest, SecondGroupWhileLoadingIsDropped) {
    bool first = false, second = false;
    loader.LoadResources(std::vector<std::string>{"Test/Box"}, [&] { first = true; });
    loader.LoadResources(std::vector<std::string>{"Test/Ball"}, [&] { second = true; });
    RunUntil([&] { return first; });
    // Twenty more frames give the second callback time to fire, so that its silence means
    // something.
    engine.RunFrames(20, 0.025f);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
}

TEST_F(GroupLoaderTest, DuplicateInAGroupWaitsForTheFirstAndGetsTheAssetNotAnInstance) {
    std::vector<Object*> got;
    GameObject* parent = engine.GetScene().CreateObject("parent");
    // The two entries differ only in the transform, which makes the second a duplicate by name.
    std::vector<GroupLoader::Resource> group{
        {"Test/Box", true, [&](Object* o) { got.push_back(o); }, true, &parent->GetTransform()},
        {"Test/Box", true, [&](Object* o) { got.push_back(o); }, true, nullptr},
    };
    bool finished = false;
    loader.LoadResources(group, [&] { finished = true; });
    EXPECT_FLOAT_EQ(loader.Progress(), 0.5f) << "the duplicate counts at once";
    RunUntil([&] { return finished && got.size() == 2; });
    // An assertion that stops the test, because the lines below index both elements.
    ASSERT_EQ(got.size(), 2u);
    auto* instance = dynamic_cast<GameObject*>(got[0]);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetTransform().Parent(), &parent->GetTransform());
    EXPECT_NE(dynamic_cast<Prefab*>(got[1]), nullptr) << "the duplicate receives the stored asset";
    EXPECT_EQ(built, 1);
    EXPECT_FLOAT_EQ(loader.Progress(), 1.0f);

    auto entry = loader.GetResource("Test/Box");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Name, "Test/Box");
    EXPECT_TRUE(loader.IsDone("Test/Box"));
    EXPECT_EQ(entry->Transform, nullptr);
    EXPECT_FALSE(loader.IsDone("Test/Nothing"));
}

TEST_F(GroupLoaderTest, MissingResourceReachesTheCallbackAsNothing) {
    bool called = false;
    // Starts as a non-null dummy, never dereferenced, so a null result proves that the callback
    // wrote it.
    Object* result = reinterpret_cast<Object*>(1);
    loader.LoadResource("Test/Missing", [&](Object* o) {
        called = true;
        result = o;
    });
    RunUntil([&] { return called; });
    EXPECT_TRUE(called);
    EXPECT_EQ(result, nullptr);
    EXPECT_FALSE(loader.HasResource("Test/Missing"));
    EXPECT_EQ(loader.Progress(), 0.0f) << "no group: progress is not counted";
}

TEST_F(GroupLoaderTest, CleanupForgetsCachedEntries) {
    bool finished = false;
    // The entry itself has no callback; only the group reports completion.
    loader.LoadResources(std::vector<GroupLoader::Resource>{{"Test/Ball", true, nullptr, false, nullptr}}, [&] { finished = true; });
    RunUntil([&] { return finished; });
    EXPECT_TRUE(loader.HasResource("Test/Ball"));
    loader.Cleanup();
    EXPECT_FALSE(loader.HasResource("Test/Ball"));
    EXPECT_EQ(loader.Progress(), 0.0f);
    EXPECT_FALSE(loader.Loading());
}

} // namespace
