// Where a human's way starts: a human below a rim walks a path from where it
// stands, and one that ends up on a wall top comes back down to the mesh.
#include <gtest/gtest.h>

#include "ai/Human.h"
#include "HumanScene.h"
#include "MatchFixture.h"
#include "match/Interface.h"
#include "platform/nav/NavAreas.h"
#include "platform/nav/NavWorld.h"

namespace {

using arena::Vec3;

void StartRound() { Interface::SetGameStatus(StatusOfGame::Game); }

// A 2.5 m block whose top is roaming ground too; the human stands at its foot,
// so a start sampled at a destination's height would lie on the rim above it.
TEST(HumanWay, AHumanBelowARimWalksPathsThatStartWhereItStands) {
    MatchFixture f(5);
    MatchFixture::FlatArena a;
    a.halfSize = 12;
    a.blockCentre = {0, 0, -4};
    a.blockHalfSize = {4, 0, 4};
    a.blockHeight = 2.5f;
    a.lootEverywhere = false;
    a.lootMin = {-12, -1, -12};
    a.lootMax = {12, 3, 12};
    a.experimentalHumanMoves = true;
    ASSERT_NE(f.LoadFlatArena(a), nullptr);
    Human* h = SpawnHuman(f, {0, 0, 0.7f});
    f.Frames(2);
    StartRound();
    int legs = 0;
    int lastCorners = 0;
    Vec3 lastStart(1e9f);
    for (int i = 0; i < 60 * 40; ++i) {
        f.Frames(1);
        Vec3 goal;
        if (!h->WalkingTo(goal) || h->AiPath().CornerCount() == 0) continue;
        const Vec3 start = h->AiPath().Corners()[0];
        if (start == lastStart && h->AiPath().CornerCount() == lastCorners) continue;
        lastStart = start;
        lastCorners = h->AiPath().CornerCount();
        ++legs;
        EXPECT_LE(std::abs(start.y - h->GetTransform().Position().y), 1.01f)
            << "a path starting at (" << start.x << ", " << start.y << ", " << start.z << ") on the rim";
    }
    EXPECT_GE(legs, 3) << "the human roams";
    EXPECT_LT(h->GetTransform().Position().y, 0.5f) << "it stays on the ground it can walk";
}

// A wall 0.6 m thick and 3 m high has no mesh on top; a human put there walks
// off it and lands beside it, on the mesh, and goes on roaming.
TEST(HumanWay, AHumanOnAWallTopComesBackToTheMesh) {
    MatchFixture f(9);
    MatchFixture::FlatArena a;
    a.halfSize = 12;
    a.blockCentre = {0, 0, -4};
    a.blockHalfSize = {0.3f, 0, 5};
    a.blockHeight = 3;
    a.experimentalHumanMoves = true;
    ASSERT_NE(f.LoadFlatArena(a), nullptr);
    const arena::NavWorld* nav = f.engine->GetSystem<arena::NavWorld>();
    const int walkable = arena::NavAreas::Mask(arena::NavAreas::FromName("Walkable"));
    arena::NavHit hit;
    ASSERT_FALSE(nav->SamplePosition({0, 3, -4}, 0.5f, walkable, hit)) << "the wall top is off the mesh";

    Human* h = SpawnHuman(f, {0, 3.05f, -4});
    f.Frames(2);
    StartRound();
    ASSERT_TRUE(f.RunUntil([&] { return h->GetTransform().Position().y < 0.3f; }, 10)) << "still on the wall top";
    const Vec3 landed = h->GetTransform().Position();
    ASSERT_TRUE(nav->SamplePosition(landed, 1.0f, walkable, hit));
    f.Run(15);
    EXPECT_GT(glm::distance(h->GetTransform().Position(), landed), 2) << "roams again once down";
}

} // namespace
