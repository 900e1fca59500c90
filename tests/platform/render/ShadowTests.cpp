// The sun's cascades (texel snapping, coverage), the world mapping of
// surfaces and the occlusion baked into the level's boxes: plain maths, no GL.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/OcclusionBake.h"
#include "platform/render/ShadowCascades.h"
#include "platform/render/SurfaceMapping.h"

namespace arena {
namespace {

constexpr int kRes = 1024;
const Vec3 kSun = glm::normalize(Vec3(-0.4f, -0.75f, 0.5f));

ShadowView Eye(const Vec3& position, float yawDegrees, float pitchDegrees) {
    return {position, glm::angleAxis(glm::radians(yawDegrees), kUp) * glm::angleAxis(glm::radians(pitchDegrees), kRight), 60, 16.0f / 9.0f};
}

Vec2 Fraction(const Vec3& texel) { return {texel.x - std::floor(texel.x), texel.y - std::floor(texel.y)}; }

TEST(ShadowCascades, AStillPointKeepsItsPlaceInsideItsTexelAsTheCameraTurnsAndStepsAside) {
    // A point on the ground the near cascade covers from every yaw.
    const Vec3 point(1.3f, 0.0f, -0.7f);
    for (const auto& [sliceNear, sliceFar] : {std::pair{0.1f, 14.0f}, std::pair{14.0f, 60.0f}}) {
        const ShadowCascade first = FitShadowCascade(Eye({0, 1.7f, 0}, 0, 10), sliceNear, sliceFar, kSun, kRes, 80);
        const Vec2 expected = Fraction(ShadowTexel(first, point, kRes));
        int covered = 0;
        for (int step = 0; step < 60; ++step) {
            const float yaw = static_cast<float>(step) * 6.1f;
            const Vec3 at(0.013f * static_cast<float>(step), 1.7f, -0.021f * static_cast<float>(step));
            const ShadowCascade c = FitShadowCascade(Eye(at, yaw, 10 + static_cast<float>(step % 7)), sliceNear, sliceFar, kSun, kRes, 80);
            EXPECT_FLOAT_EQ(c.texelMetres, first.texelMetres) << "yaw " << yaw;
            const Vec3 texel = ShadowTexel(c, point, kRes);
            if (texel.x < 0 || texel.x > kRes || texel.y < 0 || texel.y > kRes) continue;
            ++covered;
            const Vec2 f = Fraction(texel);
            // The same spot of a texel (a texel moves by whole texels only), to float precision.
            EXPECT_NEAR(std::abs(f.x - expected.x) < 0.5f ? f.x : f.x + (f.x < expected.x ? 1 : -1), expected.x, 2e-3f) << "yaw " << yaw;
            EXPECT_NEAR(std::abs(f.y - expected.y) < 0.5f ? f.y : f.y + (f.y < expected.y ? 1 : -1), expected.y, 2e-3f) << "yaw " << yaw;
        }
        EXPECT_GT(covered, 20);
    }
}

TEST(ShadowCascades, EachCascadeHoldsAllOfItsSliceOfTheView) {
    const float tanY = std::tan(glm::radians(30.0f)), tanX = tanY * 16.0f / 9.0f;
    for (const float yaw : {0.0f, 37.0f, 135.0f, 270.0f})
        for (const float pitch : {-60.0f, 0.0f, 45.0f})
            for (const auto& [n, f] : {std::pair{0.1f, 14.0f}, std::pair{14.0f, 60.0f}}) {
                const ShadowView eye = Eye({5, 2, -3}, yaw, pitch);
                const ShadowCascade c = FitShadowCascade(eye, n, f, kSun, kRes, 80);
                for (const float depth : {n, f})
                    for (const float sx : {-1.0f, 1.0f})
                        for (const float sy : {-1.0f, 1.0f}) {
                            const Vec3 corner = eye.position + eye.rotation * Vec3(sx * tanX * depth, sy * tanY * depth, depth);
                            const Vec3 t = ShadowTexel(c, corner, kRes);
                            EXPECT_GE(t.x, 0);
                            EXPECT_LE(t.x, kRes);
                            EXPECT_GE(t.y, 0);
                            EXPECT_LE(t.y, kRes);
                            EXPECT_GT(t.z, 0);
                            EXPECT_LT(t.z, 1);
                        }
                // A caster 70 m up towards the sun still lands in the map's depth range.
                const Vec3 high = eye.position + eye.rotation * Vec3(0, 0, (n + f) * 0.5f) - kSun * 70.0f;
                EXPECT_GT(ShadowTexel(c, high, kRes).z, 0);
            }
}

// The faces of a box under `world`, as the level bakes them.
std::vector<MeshVertex> BakedBox(const Mat4& world, const OcclusionBaker& baker, std::vector<std::uint32_t>& indices) {
    std::vector<MeshVertex> vertices;
    baker.AppendBox(world, 2.5f, 0.5f, vertices, indices);
    return vertices;
}

Mat4 BoxAt(const Vec3& centre, const Vec3& size, float yawDegrees = 0, float pitchDegrees = 0) {
    return glm::translate(Mat4(1), centre) * glm::mat4_cast(glm::angleAxis(glm::radians(yawDegrees), kUp) *
                                                            glm::angleAxis(glm::radians(pitchDegrees), kRight)) *
           glm::scale(Mat4(1), size);
}

TEST(ShadowCascades, ACascadeKeptForAViewThatMovedLittleStillHoldsAllOfItsSlice) {
    const float tanY = std::tan(glm::radians(30.0f)), tanX = tanY * 16.0f / 9.0f;
    constexpr float kMargin = 1.5f;
    const ShadowView first = Eye({5, 2, -3}, 20, 5);
    const ShadowCascade kept = FitShadowCascade(first, 14, 60, kSun, kRes, 80, kMargin);
    const struct {
        const char* what;
        ShadowView eye;
        bool near;
    } cases[] = {
        {"the same view", first, true},
        {"a step of 40 cm", Eye({5.3f, 2, -2.75f}, 20, 5), true},
        {"a turn of a degree", Eye({5, 2, -3}, 21, 5), true},
        {"a turn of 15 degrees", Eye({5, 2, -3}, 35, 5), false},
        {"a jump of 5 m", Eye({10, 2, -3}, 20, 5), false},
    };
    for (const auto& c : cases) {
        const ShadowCascade now = FitShadowCascade(c.eye, 14, 60, kSun, kRes, 80, kMargin);
        EXPECT_EQ(ShadowCascadeNear(kept, now, kMargin), c.near) << c.what;
        if (!ShadowCascadeNear(kept, now, kMargin)) continue;
        // Every corner of the new slice falls inside the kept cascade, depth included.
        for (const float depth : {14.0f, 60.0f})
            for (const float sx : {-1.0f, 1.0f})
                for (const float sy : {-1.0f, 1.0f}) {
                    const Vec3 corner = c.eye.position + c.eye.rotation * Vec3(sx * tanX * depth, sy * tanY * depth, depth);
                    const Vec3 t = ShadowTexel(kept, corner, kRes);
                    EXPECT_TRUE(t.x >= 0 && t.x <= kRes && t.y >= 0 && t.y <= kRes && t.z >= 0 && t.z <= 1) << c.what << " depth " << depth;
                }
    }
    // Another sun: never the same cascade.
    const ShadowCascade turnedSun = FitShadowCascade(first, 14, 60, glm::normalize(kSun + Vec3(0.05f, 0, 0)), kRes, 80, kMargin);
    EXPECT_FALSE(ShadowCascadeNear(kept, turnedSun, kMargin));
}

TEST(SurfaceMapping, TextureSpansTheSameMetresOnEveryFaceOfALongBoxAndATurnedRamp) {
    const OcclusionBaker nothing({});
    for (const Mat4& world : {BoxAt({0, 0.5f, 0}, {40, 1, 1}), BoxAt({3, 1, 2}, {4, 0.5f, 12}, 30, -25)}) {
        std::vector<std::uint32_t> indices;
        const std::vector<MeshVertex> v = BakedBox(world, nothing, indices);
        ASSERT_EQ(indices.size() % 3, 0u);
        ASSERT_GT(indices.size(), 36u); // the long faces are cut into cells
        for (std::size_t i = 0; i < indices.size(); i += 3)
            for (int e = 0; e < 3; ++e) {
                const MeshVertex& a = v[indices[i + static_cast<std::size_t>(e)]];
                const MeshVertex& b = v[indices[i + static_cast<std::size_t>((e + 1) % 3)]];
                // 0.5 repeats per metre along every edge of every triangle: no stretch, no squash.
                EXPECT_NEAR(glm::length(a.uv - b.uv), 0.5f * glm::length(a.position - b.position), 1e-3f);
                EXPECT_EQ(WorldUv(a.position, a.normal) * 0.5f, a.uv);
            }
    }
}

TEST(OcclusionBake, TheFootOfAWallAndACornerAreDarkerThanTheOpenFloorAndBuriedFacesGo) {
    const Mat4 floor = BoxAt({0, -0.5f, 0}, {20, 1, 20});
    const Mat4 wallX = BoxAt({0, 1.5f, 5.25f}, {20, 3, 0.5f});
    const Mat4 wallZ = BoxAt({5.25f, 1.5f, 0}, {0.5f, 3, 20});
    const OcclusionBaker baker({OccluderBox::FromWorld(floor), OccluderBox::FromWorld(wallX), OccluderBox::FromWorld(wallZ)});
    const Vec3 up(0, 1, 0);
    const float open = baker.At({-5, 0, -5}, up);
    const float foot = baker.At({-5, 0, 5}, up);
    const float corner = baker.At({5, 0, 5}, up);
    EXPECT_FLOAT_EQ(open, 1.0f);
    EXPECT_LT(foot, 0.85f);
    EXPECT_LT(corner, foot - 0.1f);
    EXPECT_GE(corner, 0.3f);
    // The wall's bottom edge is darkened by the floor too, its top edge not.
    EXPECT_LT(baker.At({-5, 0, 5}, {0, 0, -1}), 0.9f);
    EXPECT_FLOAT_EQ(baker.At({-5, 3, 5}, {0, 0, -1}), 1.0f);

    // The wall's underside lies on the floor: five faces remain.
    std::vector<std::uint32_t> indices;
    const std::vector<MeshVertex> wall = BakedBox(wallX, baker, indices);
    for (const MeshVertex& v : wall) EXPECT_GT(v.normal.y, -0.5f) << "a face under the wall was kept";
    bool front = false;
    for (const MeshVertex& v : wall) front = front || v.normal.z < -0.9f;
    EXPECT_TRUE(front);

    // A box wholly inside the floor adds nothing at all.
    std::vector<std::uint32_t> none;
    EXPECT_TRUE(BakedBox(BoxAt({0, -0.5f, 0}, {2, 0.5f, 2}), baker, none).empty());
    EXPECT_TRUE(none.empty());
}

// The floor's top face as baked beside one wall: the open stretches are
// merged, yet every triangle keeps its corners' shading, the face is covered
// exactly once (its area) and no corner sits inside another triangle's edge.
TEST(OcclusionBake, OpenStretchesMergeWithoutCracksOrChangedShading) {
    const Mat4 floor = BoxAt({0, -0.5f, 0}, {40, 1, 40});
    const Mat4 wall = BoxAt({0, 1.5f, 10.25f}, {40, 3, 0.5f});
    const OcclusionBaker baker({OccluderBox::FromWorld(floor), OccluderBox::FromWorld(wall)});
    std::vector<std::uint32_t> indices;
    const std::vector<MeshVertex> v = BakedBox(floor, baker, indices);
    std::vector<std::uint32_t> top;
    for (std::size_t t = 0; t < indices.size(); t += 3)
        if (v[indices[t]].normal.y > 0.9f) top.insert(top.end(), indices.begin() + long(t), indices.begin() + long(t) + 3);
    const int fullGrid = 2 * 16 * 16;
    EXPECT_LT(int(top.size() / 3), fullGrid / 3);
    float area = 0;
    bool darkAtTheWall = false;
    for (std::size_t t = 0; t < top.size(); t += 3) {
        const MeshVertex &a = v[top[t]], &b = v[top[t + 1]], &c = v[top[t + 2]];
        const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        EXPECT_GT(n.y, 0) << "a triangle of the floor faces down";
        area += 0.5f * glm::length(n);
        // Anywhere in a triangle its shading is what the full grid of baked
        // corners (2.5 m, each cell two triangles) would give there.
        darkAtTheWall = darkAtTheWall || a.occlusion < 0.9f;
        for (const Vec3 w : {Vec3(1, 1, 1) / 3.0f, Vec3(4, 1, 1) / 6.0f, Vec3(1, 4, 1) / 6.0f, Vec3(1, 1, 4) / 6.0f}) {
            const Vec3 p = a.position * w.x + b.position * w.y + c.position * w.z;
            const float shade = a.occlusion * w.x + b.occlusion * w.y + c.occlusion * w.z;
            const float gx = (p.x + 20) / 2.5f, gz = (p.z + 20) / 2.5f;
            const float x0 = std::floor(gx), z0 = std::floor(gz), s = gx - x0, r = gz - z0;
            const auto at = [&](float i, float k) { return baker.At({i * 2.5f - 20, 0, k * 2.5f - 20}, kUp); };
            const float g00 = at(x0, z0), g10 = at(x0 + 1, z0), g11 = at(x0 + 1, z0 + 1), g01 = at(x0, z0 + 1);
            const float grid = s >= r ? g00 + s * (g10 - g00) + r * (g11 - g10) : g00 + s * (g11 - g01) + r * (g01 - g00);
            EXPECT_NEAR(shade, grid, 1e-4f) << "at " << p.x << ", " << p.z;
        }
    }
    EXPECT_NEAR(area, 40.0f * 40.0f, 0.5f);
    EXPECT_TRUE(darkAtTheWall);
    for (std::size_t t = 0; t < top.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            const Vec3 p = v[top[t + std::size_t(e)]].position, q = v[top[t + std::size_t((e + 1) % 3)]].position;
            for (std::uint32_t k : top) {
                const Vec3 x = v[k].position;
                const float along = glm::dot(x - p, q - p) / glm::dot(q - p, q - p);
                if (along <= 1e-3f || along >= 1 - 1e-3f) continue;
                ASSERT_GT(glm::length(p + (q - p) * along - x), 1e-3f) << "a corner sits inside an edge: a crack";
            }
        }
}

} // namespace
} // namespace arena
