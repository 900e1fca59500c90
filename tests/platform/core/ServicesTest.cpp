/*
 * Checks the services other code builds on: random numbers, events, and the loading of assets and
 * templates. The random and event tests stand alone. The resource tests write small files into a
 * temporary directory, point the shared Resources at it, and put everything back afterwards. They
 * also hold an engine, since templates need a scene to be built in and asynchronous loads complete
 * while a frame runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/base/Event.h"
#include "platform/base/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"

using namespace arena;

namespace {

TEST(RandomGenerator, RangesRespectTheirBounds) {
    RandomGenerator g(42);
    std::map<int, int> seen;
    for (int i = 0; i < 10000; ++i) {
        const int v = g.Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7) << "upper bound is exclusive";
        ++seen[v];
    }
    EXPECT_EQ(seen.size(), 4u);
    // Four values share 10000 draws, about 2500 each, so a bound of 2000 catches an uneven spread
    // and leaves room for chance.
    for (auto [v, n] : seen) EXPECT_GT(n, 2000) << v;
    // An empty or reversed range gives its lower bound instead of failing.
    EXPECT_EQ(g.Range(5, 5), 5);
    EXPECT_EQ(g.Range(5, 2), 5);
    // Each starts at the opposite end of the range, so the draws alone bring them to their final
    // values.
    float lo = 1, hi = -1;
    for (int i = 0; i < 100000; ++i) {
        const float f = g.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        // The float range may return its upper bound, unlike the integer range above.
        ASSERT_LE(f, 1.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    // In a range 2 wide, about 50 of 100000 even draws fall within 0.001 of each end.
    EXPECT_LT(lo, -0.999f);
    EXPECT_GT(hi, 0.999f);
    for (int i = 0; i < 1000; ++i) ASSERT_LE(glm::length(g.InsideUnitSphere()), 1.0f);
}

TEST(RandomGenerator, SameSeedSameSequence) {
    RandomGenerator a(7), b(7), c(8);
    int differ = 0;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        differ += x != c.Range(0, 1000);
    }
    // Two unrelated sequences agree by chance about once in 1000 draws, so nearly all 100 should
    // differ.
    EXPECT_GT(differ, 90);
    // Each call to Range counts as one draw, and the other generators do not add to this one's
    // number.
    EXPECT_EQ(a.Draws(), 100u);
}

TEST(EventTest, RaisesInSubscriptionOrderAndToleratesChangesDuringRaise) {
    Event<int> e;
    std::vector<std::string> log;
    // Declared ahead of the first handler, which captures it by reference; it gets its real value
    // only after that handler has been subscribed.
    SubscriptionId second = 0;
    e.Subscribe([&](int v) {
        log.push_back("first" + std::to_string(v));
        e.Unsubscribe(second); // removed during the raise: skipped now
        // A handler added during a raise has to wait for the next one. The second raise adds
        // another, yet "late" appears once, because only the handler from the first raise takes
        // part.
        e.Subscribe([&](int) { log.push_back("late"); });
    });
    second = e.Subscribe([&](int) { log.push_back("second"); });
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first1"}));
    log.clear();
    // The handler was already removed during the raise, so a second removal reports false.
    EXPECT_FALSE(e.Unsubscribe(second));
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first2", "late"}));
}

struct CountingAsset : Asset {};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's
        // directory.
        dir = std::filesystem::temp_directory_path() / ("arena-res-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Data");
        std::ofstream(dir / "Data" / "Thing.json") << R"({"a": 1})";
        // Cut off in the middle of the object, so parsing fails although the file exists.
        std::ofstream(dir / "Data" / "Broken.json") << R"({"a": )";
        Resources::SetAssetsDirectory(dir);
    }
    void TearDown() override {
        Resources::Reset();
        Resources::SetAssetsDirectory(ARENA_DEFAULT_ASSETS);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    Engine engine;
};

TEST_F(ResourcesTest, JsonAssetsLoadCacheAndUnload) {
    JsonAsset* a = Resources::Load<JsonAsset>("Data/Thing");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Data["a"], 1);
    EXPECT_EQ(a->Path(), "Data/Thing");
    EXPECT_EQ(Resources::Load<JsonAsset>("Data/Thing"), a) << "cached";
    Ref<JsonAsset> cached(a);
    Resources::Unload("Data/Thing");
    EXPECT_FALSE(cached) << "a cached reference counts as gone after unloading";
    // A missing file gives null, while a file that cannot be parsed throws; callers have to handle
    // both.
    EXPECT_EQ(Resources::Load<JsonAsset>("Data/Missing"), nullptr);
    EXPECT_THROW(Resources::Load<JsonAsset>("Data/Broken"), AssetError);
}

TEST_F(ResourcesTest, TemplatesInstantiateWholeTreesUnderAParent) {
    // The callback receives a root that already exists and adds to it; it runs for an instance,
    // not when the template is registered.
    Resources::RegisterTemplate("Prefabs/Pair", [](GameObject& root) {
        root.SetTag("Pair");
        root.GetScene().CreateObject("Left", &root.GetTransform());
        root.GetScene().CreateObject("Right", &root.GetTransform());
    });
    Prefab* p = Resources::LoadTemplate("Prefabs/Pair");
    ASSERT_NE(p, nullptr);
    GameObject* holder = engine.GetScene().CreateObject("holder");
    GameObject* a = p->Instantiate(Vec3(1, 2, 3), Identity(), &holder->GetTransform());
    // The instance is named after the last part of the template's path.
    EXPECT_EQ(a->Name(), "Pair");
    EXPECT_EQ(a->Tag(), "Pair");
    EXPECT_EQ(a->GetTransform().ChildCount(), 2u);
    EXPECT_EQ(a->GetTransform().Parent(), &holder->GetTransform());
    EXPECT_FLOAT_EQ(a->GetTransform().Position().y, 2);
    EXPECT_EQ(Resources::Load<JsonAsset>("Prefabs/Pair"), nullptr) << "wrong type gives nothing";
}

TEST_F(ResourcesTest, AsyncLoadCompletesOnALaterFrame) {
    Asset* got = nullptr;
    bool done = false;
    Resources::LoadAsync("Data/Thing", [&](Asset* a) {
        got = a;
        done = true;
    });
    // The callback must not run inside the LoadAsync call, so a caller can finish its own setup
    // first.
    EXPECT_FALSE(done);
    engine.Frame(0.01f);
    EXPECT_TRUE(done);
    EXPECT_NE(dynamic_cast<JsonAsset*>(got), nullptr);
    bool missingDone = false;
    Resources::LoadAsync("Data/Nothing", [&](Asset* a) {
        missingDone = true;
        // A missing asset still gets its callback, with null, so nobody waits for it in vain.
        EXPECT_EQ(a, nullptr);
    });
    engine.Frame(0.01f);
    EXPECT_TRUE(missingDone);
}

TEST_F(ResourcesTest, RegisteredLoaderServesItsPath) {
    int calls = 0;
    // Ignores the path it is given, so no file named "Special" has to exist.
    Resources::RegisterLoader("Special", [&](const std::filesystem::path&, const std::string&) {
        ++calls;
        return std::make_unique<CountingAsset>();
    });
    EXPECT_NE(Resources::Load<CountingAsset>("Special"), nullptr);
    EXPECT_NE(Resources::Load<CountingAsset>("Special"), nullptr);
    // The second load comes from the cache and does not call the loader again.
    EXPECT_EQ(calls, 1);
}

} // namespace
