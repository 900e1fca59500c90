/*
 * Checks triangle mesh colliders by casting rays at them and walking a character controller over
 * them. AddBox appends closed boxes to shared vertex and index lists, which SetTriangles takes in
 * the object's own space or, with a last argument of true, in world space. Transform changes are
 * followed by a Steps call before the next ray, while the controller advances by direct Move
 * calls.
 */
#include <cstdint>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/MeshCollider.h"

namespace arena::test {
namespace {

using MeshTest = PhysicsTest;

// Triangles of a closed box (outward faces).
void AddBox(const Vec3& c, const Vec3& size, std::vector<Vec3>& v, std::vector<std::uint32_t>& idx) {
    const Vec3 h = size * 0.5f;
    // Taken before the corners are added, so several boxes can share the lists: a second box
    // starts at 8.
    const auto base = static_cast<std::uint32_t>(v.size());
    // The bits of i pick the corner: bit 0 is +x, bit 1 +y, bit 2 +z, so 5 is (+x, -y, +z). The
    // face table relies on this numbering.
    for (int i = 0; i < 8; ++i) v.push_back(c + Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
    const std::uint32_t faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                        {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    for (const auto& f : faces)
        for (std::uint32_t k : f) idx.push_back(base + k);
}

TEST_F(MeshTest, LocalTrianglesMoveWithTheObjectAndWorldTrianglesStayPut) {
    std::vector<Vec3> v;
    std::vector<std::uint32_t> idx;
    AddBox(Vec3(0), Vec3(2), v, idx);
    GameObject* local = Make("Local", Vec3(0, 0, 0));
    local->AddComponent<MeshCollider>()->SetTriangles(v, idx);
    GameObject* fixed = Make("Fixed", Vec3(0, 0, 10));
    auto* fixedMesh = fixed->AddComponent<MeshCollider>();
    fixedMesh->SetTriangles(v, idx, true); // at the origin whatever the object says
    EXPECT_EQ(fixedMesh->TriangleCount(), 12u);

    local->GetTransform().SetPosition(Vec3(5, 0, 0));
    fixed->GetTransform().SetPosition(Vec3(-5, 0, 0));
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(Vec3(5, 5, 0), Vec3(0, -1, 0), 10, kAllLayers, hit));
    EXPECT_EQ(hit.HitCollider->Owner(), local);
    EXPECT_NEAR(hit.Point.y, 1, 1e-3f);
    EXPECT_NEAR(hit.Normal.y, 1, 1e-3f);
    // The local box now spans x = 4 to 6, so a hit at x = 0 must be the world mesh.
    ASSERT_TRUE(world.Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10, kAllLayers, hit));
    EXPECT_EQ(hit.HitCollider, fixedMesh);
    EXPECT_FALSE(world.Raycast(Vec3(-5, 5, 0), Vec3(0, -1, 0), 10, kAllLayers, hit));

    local->GetTransform().SetLocalScale(Vec3(2));
    Steps(1);
    ASSERT_TRUE(world.Raycast(Vec3(5, 5, 0), Vec3(0, -1, 0), 10, kAllLayers, hit));
    EXPECT_NEAR(hit.Point.y, 2, 1e-3f) << "a scale change rebuilds the mesh";
}

TEST_F(MeshTest, ControllerWalksMeshFloorClimbsMeshStepsAndStopsAtMeshWalls) {
    std::vector<Vec3> v;
    std::vector<std::uint32_t> idx;
    AddBox(Vec3(0, -0.5f, 0), Vec3(40, 1, 40), v, idx);
    AddBox(Vec3(3, 0.15f, 0), Vec3(4, 0.3f, 4), v, idx);   // a 0.3 step from x = 1
    AddBox(Vec3(0, 1.5f, -3.25f), Vec3(20, 3, 0.5f), v, idx); // a wall along z = -3
    Make("Level", Vec3(0))->AddComponent<MeshCollider>()->SetTriangles(v, idx, true);

    CharacterController* cc = Controller(Vec3(0, 0.02f, 0));
    cc->Move(Vec3(0, -0.03f, 0));
    ASSERT_TRUE(cc->IsGrounded());
    for (int i = 0; i < 60; ++i) cc->Move(Vec3(0.05f, -0.03f, 0));
    EXPECT_NEAR(cc->GetTransform().Position().y, 0.32f, 0.01f) << "on the step";
    EXPECT_GT(cc->GetTransform().Position().x, 2.0f);
    EXPECT_TRUE(cc->IsGrounded());

    // These ask for 4 units, but the wall face is 3 away, so the centre has to stop one radius
    // short, near z = -2.6.
    for (int i = 0; i < 80; ++i) cc->Move(Vec3(0, -0.03f, -0.05f));
    EXPECT_GE(cc->GetTransform().Position().z, -3 + cc->Radius() - 1e-3f) << "not into the wall";
    EXPECT_LT(cc->GetTransform().Position().z, -3 + cc->Radius() + 0.05f);
}

} // namespace
} // namespace arena::test
