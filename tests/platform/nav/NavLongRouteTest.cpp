// A route of more polygons than an agent's corridor holds: the crowd plans the
// rest of the way when the agent nears the end of what it holds, and the
// agent walks all of it.
#include <gtest/gtest.h>

#include <DetourNavMeshQuery.h>

#include "NavFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavWorld.h"

namespace arena {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A strip 240 m long and 6 m wide, with small pillars staggered in three rows
// every 0.8 m: every pillar cuts the floor into several polygons.
NavMeshBuildSource PillarStrip() {
    NavMeshBuildSource src;
    src.AddBox(Vec3(-121, -0.5f, -3), Vec3(121, 0, 3));
    for (int i = 0; i < 295; ++i) {
        const float x = -117.6f + 0.8f * static_cast<float>(i);
        const float z = (i % 3 - 1) * 1.6f;
        src.AddBox(Vec3(x - 0.2f, 0, z - 0.2f), Vec3(x + 0.2f, 2, z + 0.2f));
    }
    NavAgentSettings agent = test::NarrowAgent();
    agent.agentTypeId = kDefaultAgentType;
    src.agentTypes = {agent};
    return src;
}

TEST(NavLongRoute, AgentWalksARouteLongerThanItsCorridor) {
    Engine engine;
    NavWorld& world = engine.AddSystem<NavWorld>();
    ASSERT_TRUE(world.Build(PillarStrip()));
    const Vec3 start(-120, 0, 0), goal(120, 0, 0);

    // The premise: the whole route crosses more polygons than a corridor holds.
    const NavMesh& mesh = *world.Mesh();
    dtQueryFilter filter;
    const float extents[3] = {1, 2, 1};
    dtPolyRef from = 0, to = 0;
    float a[3], b[3];
    mesh.DetourQuery()->findNearestPoly(&start.x, extents, &filter, &from, a);
    mesh.DetourQuery()->findNearestPoly(&goal.x, extents, &filter, &to, b);
    int count = 0;
    mesh.DetourQuery()->findPath(from, to, a, b, &filter, mesh.ScratchPolys(), &count, mesh.ScratchPolyCapacity());
    ASSERT_GT(count, 300);

    GameObject* go = engine.GetScene().CreateObject("runner");
    go->GetTransform().SetPosition(start);
    auto* agent = go->AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_EQ(agent->PathStatus(), NavPathStatus::Complete);
    bool arrived = false;
    for (int i = 0; i < static_cast<int>(200 / kFrame) && !arrived; ++i) {
        engine.Frame(kFrame);
        const Vec3 p = go->GetTransform().Position();
        arrived = std::abs(p.x - goal.x) < 0.3f && std::abs(p.z - goal.z) < 0.3f;
    }
    EXPECT_TRUE(arrived) << "stopped at x = " << go->GetTransform().Position().x;
}

} // namespace
} // namespace arena
