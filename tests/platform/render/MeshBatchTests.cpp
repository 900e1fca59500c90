// The per-frame merge of small moving meshes: what goes in, how it groups,
// and that each vertex comes out where and as the mesh shader would draw it.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshBatch.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/SurfaceMapping.h"

namespace arena::test {
namespace {

Mat4 Placed(const Vec3& position, float yawDegrees, const Vec3& scale) {
    Mat4 m = glm::translate(Mat4(1), position);
    m = glm::rotate(m, glm::radians(yawDegrees), Vec3(0, 1, 0));
    return glm::scale(m, scale);
}

Material Coloured(const Color& c, const std::string& texture = {}, bool unlit = false) {
    Material m;
    m.color = c;
    m.texture = texture;
    m.unlit = unlit;
    return m;
}

TEST(MeshBatch, TakesSmallMeshesAndWorldMappedOnesAndTurnsMirroredTrianglesBack) {
    const MeshData& box = PrimitiveMesh(MeshKind::Box);
    MeshData big;
    big.vertices.resize(MeshBatch::kMaxVertices + 1);
    Material mapped;
    mapped.uvTiling = 0.5f;
    EXPECT_TRUE(MeshBatch::Accepts(box, Material{}));
    EXPECT_TRUE(MeshBatch::Accepts(PrimitiveMesh(MeshKind::Sphere), Material{}));
    EXPECT_FALSE(MeshBatch::Accepts(big, Material{})) << "a mesh over the vertex limit draws on its own";
    EXPECT_TRUE(MeshBatch::Accepts(big, mapped)) << "the shader no longer maps by world position";
    // Mirrored along x: every triangle still winds around its outward side.
    const Mat4 mirror = Placed({1, 0, 0}, 0, {-2, 1, 1});
    MeshBatch batch;
    batch.Begin();
    batch.Add(box, mirror, Material{}, 1);
    const MeshBatch::Group& g = batch.GetGroup(0);
    const Vec3 centre(1, 0, 0);
    for (std::size_t t = 0; t + 2 < g.indices.size(); t += 3) {
        const Vec3 a = g.vertices[g.indices[t]].position, b = g.vertices[g.indices[t + 1]].position, c = g.vertices[g.indices[t + 2]].position;
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - centre), 0) << "triangle " << t / 3;
    }
}

TEST(MeshBatch, GroupsByTextureAndLightModeKeepingEachMeshsColour) {
    const MeshData& box = PrimitiveMesh(MeshKind::Box);
    MeshBatch batch;
    for (int frame = 0; frame < 2; ++frame) { // the second frame reuses the first one's groups
        batch.Begin();
        batch.Add(box, Placed({0, 0, 0}, 0, Vec3(1)), Coloured({1, 0, 0, 1}), 7);
        batch.Add(box, Placed({2, 0, 0}, 0, Vec3(1)), Coloured({0, 1, 0, 1}), 7);
        batch.Add(box, Placed({4, 0, 0}, 0, Vec3(1)), Coloured({0, 0, 1, 1}), 9);
        batch.Add(box, Placed({6, 0, 0}, 0, Vec3(1)), Coloured({1, 1, 1, 1}, {}, true), 7);
        ASSERT_EQ(batch.GroupCount(), 3u) << "frame " << frame;
        EXPECT_EQ(batch.MeshCount(), 4);
        const MeshBatch::Group& two = batch.GetGroup(0);
        EXPECT_EQ(two.texture, 7u);
        EXPECT_FALSE(two.unlit);
        ASSERT_EQ(two.vertices.size(), 2 * box.vertices.size());
        ASSERT_EQ(two.indices.size(), 2 * box.indices.size());
        // The second box's triangles point at its own vertices, in its own colour.
        for (std::size_t i = box.indices.size(); i < two.indices.size(); ++i) {
            const TintedVertex& v = two.vertices[two.indices[i]];
            EXPECT_EQ(v.color, PackColor({0, 1, 0, 1}));
            EXPECT_NEAR(v.position.x, 2, 0.5f + 1e-4f);
        }
        EXPECT_EQ(batch.GetGroup(1).texture, 9u);
        EXPECT_TRUE(batch.GetGroup(2).unlit);
    }
}

TEST(MeshBatch, VerticesComeOutInWorldSpaceWithTheShadersNormalsAndWorldMapping) {
    const MeshData& box = PrimitiveMesh(MeshKind::Box);
    const Mat4 world = Placed({5, 1, -3}, 40, {0.5f, 2, 3});
    for (float tiling : {0.0f, 0.5f}) {
        SCOPED_TRACE(tiling);
        Material m = Coloured({1, 1, 1, 1});
        m.uvTiling = tiling;
        MeshBatch batch;
        batch.Begin();
        batch.Add(box, world, m, 1);
        const MeshBatch::Group& g = batch.GetGroup(0);
        ASSERT_EQ(g.vertices.size(), box.vertices.size());
        for (std::size_t i = 0; i < g.vertices.size(); ++i) {
            const MeshVertex& in = box.vertices[i];
            const TintedVertex& out = g.vertices[i];
            const Vec3 expected = Vec3(world * Vec4(in.position, 1));
            EXPECT_LT(glm::distance(out.position, expected), 1e-4f);
            // Under a stretch the normal stays square to the face: take two
            // world edges of the face (the box's faces are axis planes locally).
            EXPECT_NEAR(glm::length(out.normal), 1, 1e-4f);
            const Vec3 localN = in.normal;
            const Vec3 edgeA = Vec3(world * Vec4(glm::cross(localN, Vec3(localN.y != 0 ? 1 : 0, localN.y != 0 ? 0 : 1, 0)), 0));
            EXPECT_NEAR(glm::dot(out.normal, edgeA), 0, 1e-4f);
            const Vec2 uv = tiling > 0 ? WorldUv(expected, out.normal) * tiling : in.uv;
            EXPECT_LT(glm::distance(out.uv, uv), 1e-4f);
        }
    }
}

} // namespace
} // namespace arena::test
