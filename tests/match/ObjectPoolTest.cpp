// A pool never takes back an instance that is still alive: a full pool grows,
// and removed instances are the ones reused.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "match/ObjectPool.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "support/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct PoolFixture {
    arena::Engine engine;
    arena::Prefab prefab{[](arena::GameObject&) {}};
    ObjectPool* pool = nullptr;
    explicit PoolFixture(int capacity) { pool = ObjectPool::For(prefab, capacity); }
    arena::GameObject* Spawn() { return pool->Spawn({0, 0, 0}, arena::Identity()); }
};

TEST(ObjectPool, AFullPoolGrowsInsteadOfTakingBackALiveInstance) {
    PoolFixture f(2);
    ASSERT_NE(f.pool, nullptr);
    std::vector<arena::GameObject*> alive;
    for (int i = 0; i < 5; ++i) alive.push_back(f.Spawn());
    f.engine.Frame(kFrame);
    const std::set<arena::GameObject*> distinct(alive.begin(), alive.end());
    EXPECT_EQ(distinct.size(), 5u);
    for (const arena::GameObject* go : alive) EXPECT_TRUE(go->ActiveSelf());
    EXPECT_EQ(f.pool->Size(), 5);
    EXPECT_EQ(f.pool->ActiveCount(), 5);
}

TEST(ObjectPool, ARemovedInstanceIsReusedAfterTheFrame_AndTheGrownPoolThenAllocatesNothing) {
    PoolFixture f(1);
    arena::GameObject* a = f.Spawn();
    arena::GameObject* b = f.Spawn();
    ObjectPool::Remove(a);
    EXPECT_TRUE(a->ActiveSelf()); // still alive until the end of the frame
    f.engine.Frame(kFrame);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(f.Spawn(), a);
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_EQ(f.pool->Size(), 2);

    // At its peak size, spawning and removing every frame allocates nothing.
    if (!arena::test::AllocationCountingWorks()) GTEST_SKIP() << "no allocation count in this build";
    const long before = arena::test::AllocationCount();
    {
        arena::test::CountAllocations counting;
        for (int frame = 0; frame < 10; ++frame) {
            ObjectPool::Remove(a);
            ObjectPool::Remove(b);
            f.engine.Frame(kFrame);
            a = f.Spawn();
            b = f.Spawn();
        }
    }
    EXPECT_EQ(f.pool->Size(), 2);
    EXPECT_EQ(arena::test::AllocationCount() - before, 0);
}

} // namespace
