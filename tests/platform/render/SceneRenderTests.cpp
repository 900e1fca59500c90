// The lit scene: colours where objects are, the sky, light, fog, culling and
// the static batches.
#include "RenderFixture.h"

namespace arena::test {
namespace {

class SceneRender : public RenderTest {
protected:
    // Camera 6 m behind the origin looking along +Z; a grey floor, a red box
    // ahead, the sun shining down and forward.
    void BuildBasicScene() {
        AddCamera({0, 1.5f, -6});
        AddLight({50, 0, 0});
        AddBox({0, -0.5f, 10}, {40, 1, 60}, {0.5f, 0.5f, 0.5f, 1}, true);
        _redBox = AddBox({0, 1.5f, 0}, Vec3(1.5f), {0.9f, 0.1f, 0.1f, 1});
    }
    MeshRenderer* _redBox = nullptr;
};

TEST_F(SceneRender, RedBoxAheadIsRedAndTheSkyFillsTheTopRow) {
    BuildBasicScene();
    Draw();
    EXPECT_TRUE(Centre().RedDominant()) << Centre();
    for (int x : {0, kWidth / 2, kWidth - 1}) EXPECT_TRUE(At(x, 0).Near(ToRgb(kSky), 2)) << "x " << x << ": " << At(x, 0);
    // The floor is below the box, grey and lit.
    const Rgb floor = AtWorld({0, 0, -3});
    EXPECT_NEAR(floor.r, floor.b, 3) << floor;
    EXPECT_GT(floor.r, 40) << floor;
    EXPECT_LE(Renderer().Stats().drawCalls, 3);
}

TEST_F(SceneRender, FaceTurnedToTheSunIsBrighterThanOneTurnedAway) {
    // Seen from above and in front: the top gets the sun, the front only ambient.
    AddCamera({0, 4, -4}, {45, 0, 0});
    AddLight({90, 0, 0}); // straight down
    RenderSettings::Current().ambientColor = {0.3f, 0.3f, 0.3f, 1};
    AddBox({0, 0, 0}, Vec3(2), {1, 1, 1, 1});
    Draw();
    const Rgb top = AtWorld({0, 1, 0});
    const Rgb front = AtWorld({0, 0, -1});
    EXPECT_GT(top.g, 240) << top;
    EXPECT_NEAR(front.g, 0.3 * 255, 12) << front;
}

TEST_F(SceneRender, FogPullsFarObjectsTowardTheFogColour) {
    AddCamera({0, 1.5f, 0});
    AddLight({50, 0, 0});
    RenderSettings& rs = RenderSettings::Current();
    rs.fogEnabled = true;
    rs.fogColor = {0.6f, 0.6f, 0.2f, 1};
    rs.fogStart = 5;
    rs.fogEnd = 60;
    MeshRenderer* box = AddBox({0, 1.5f, 8}, Vec3(2), {1, 1, 1, 1});
    Draw();
    const Rgb nearColor = Centre();
    box->GetTransform().SetPosition({0, 1.5f, 45});
    Draw();
    const Rgb farColor = Centre();
    const Rgb fog = ToRgb(rs.fogColor);
    EXPECT_LT(farColor.DistanceTo(fog) + 60, nearColor.DistanceTo(fog)) << "near " << nearColor << " far " << farColor;
    // Without fog the far box keeps its own colour.
    rs.fogEnabled = false;
    Draw();
    EXPECT_TRUE(Centre().Near(nearColor, 30)) << Centre() << " vs " << nearColor;
}

TEST_F(SceneRender, HiddenRendererIsNotDrawnAndComesBackWhenEnabled) {
    for (bool isStatic : {false, true}) {
        SCOPED_TRACE(isStatic ? "static" : "dynamic");
        _engine->GetScene().Clear();
        AddCamera({0, 1.5f, -6});
        MeshRenderer* box = AddBox({0, 1.5f, 0}, Vec3(1.5f), {0.9f, 0.1f, 0.1f, 1}, isStatic);
        Draw();
        ASSERT_TRUE(Centre().RedDominant()) << Centre();
        box->SetEnabled(false);
        Draw();
        EXPECT_TRUE(Centre().Near(ToRgb(kSky), 2)) << Centre();
        box->SetEnabled(true);
        Draw();
        EXPECT_TRUE(Centre().RedDominant()) << Centre();
        box->Owner()->SetActive(false);
        Draw();
        EXPECT_TRUE(Centre().Near(ToRgb(kSky), 2)) << Centre();
    }
}

TEST_F(SceneRender, ObjectsOutsideTheViewAreCulledNotDrawn) {
    AddCamera({0, 1.5f, 0});
    for (int i = 0; i < 10; ++i) AddBox({float(i) - 5, 1, -10}, Vec3(1), {1, 0, 0, 1}); // behind
    for (int i = 0; i < 4; ++i) AddBox({float(i) - 2, 1, 10}, Vec3(1), {1, 0, 0, 1});  // ahead
    AddBox({0, 1, 800}, Vec3(1), {1, 0, 0, 1});                                        // past the far plane
    Draw();
    EXPECT_EQ(Renderer().Stats().meshesDrawn, 4);
    EXPECT_EQ(Renderer().Stats().meshesCulled, 11);
}

TEST_F(SceneRender, ThreeHundredStaticBoxesOfThreeMaterialsDrawInAFewCalls) {
    const Color colors[3] = {{0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.9f, 0.1f, 1}, {0.1f, 0.1f, 0.9f, 1}};
    AddCamera({0, 60, -20}, {70, 0, 0});
    AddLight({50, 30, 0});
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 300; ++i)
        boxes.push_back(AddBox({float(i % 20) * 3 - 30, 1, float(i / 20) * 3}, Vec3(2), colors[i % 3], true));
    Draw();
    const RenderStats& s = Renderer().Stats();
    EXPECT_LE(s.drawCalls, 10);
    EXPECT_EQ(s.staticBatches, 3);
    EXPECT_EQ(s.staticRenderers, 300);
    const auto seenOf = [&](int c) {
        return CountPixels([&](const Rgb& p) {
            const int v[3] = {p.r, p.g, p.b};
            return v[c] > 100 && v[c] > 2 * v[(c + 1) % 3] && v[c] > 2 * v[(c + 2) % 3];
        });
    };
    int seen[3];
    for (int c = 0; c < 3; ++c) {
        seen[c] = seenOf(c);
        EXPECT_GT(seen[c], 500) << "colour " << c;
    }
    // The same boxes as moving renderers merge per frame as well, each in its
    // own colour, the picture unchanged.
    for (MeshRenderer* b : boxes) {
        Material m = b->GetMaterial();
        m.isStatic = false;
        b->SetMaterial(m);
    }
    Draw();
    EXPECT_EQ(Renderer().Stats().staticBatches, 0);
    EXPECT_EQ(Renderer().Stats().meshesDrawn, 300);
    EXPECT_LE(Renderer().Stats().drawCalls, 10);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(seenOf(c), seen[c], seen[c] / 50) << "colour " << c;
}

TEST_F(SceneRender, MovingOrRecolouringAStaticBoxRebuildsItsBatch) {
    AddCamera({0, 1.5f, -6});
    MeshRenderer* box = AddBox({0, 1.5f, 0}, Vec3(1.5f), {0.9f, 0.1f, 0.1f, 1}, true);
    Draw();
    ASSERT_TRUE(Centre().RedDominant());
    box->GetTransform().SetPosition({3, 1.5f, 0});
    Draw();
    EXPECT_TRUE(Centre().Near(ToRgb(kSky), 2)) << Centre();
    EXPECT_TRUE(AtWorld({3, 1.5f, -0.75f}).RedDominant()) << AtWorld({3, 1.5f, -0.75f});
    box->SetColor({0.1f, 0.9f, 0.1f, 1});
    Draw();
    const Rgb p = AtWorld({3, 1.5f, -0.75f});
    EXPECT_TRUE(p.g > 90 && p.g > 2 * p.r) << p;
}

TEST_F(SceneRender, CustomMeshDrawsItsOwnTrianglesStaticOrNot) {
    // A 2 x 2 square facing the camera (-Z), two triangles.
    auto square = std::make_shared<MeshData>();
    const Vec3 n(0, 0, -1);
    for (Vec3 p : {Vec3(-1, -1, 0), Vec3(1, -1, 0), Vec3(1, 1, 0), Vec3(-1, 1, 0)}) square->vertices.push_back({p, n, Vec2(0)});
    square->AddTriangle(0, 1, 2, n);
    square->AddTriangle(0, 2, 3, n);
    square->ComputeBounds();
    for (bool isStatic : {false, true}) {
        SCOPED_TRACE(isStatic ? "static" : "dynamic");
        GetScene().Clear();
        AddCamera({0, 1.5f, -6});
        GameObject* go = GetScene().CreateObject("Square");
        go->GetTransform().SetPosition({0, 1.5f, 0});
        Material m;
        m.color = {0.9f, 0.1f, 0.1f, 1};
        m.isStatic = isStatic;
        go->AddComponent<MeshRenderer>(square, m);
        Draw();
        EXPECT_TRUE(Centre().RedDominant()) << Centre();
        EXPECT_TRUE(AtWorld({1.3f, 1.5f, 0}).Near(ToRgb(kSky), 2)) << "nothing drawn past its edge";
        EXPECT_EQ(Renderer().Stats().triangles, 2);
    }
}

TEST_F(SceneRender, EveryPrimitiveDrawsItsOutsideFacingTheCamera) {
    // With the sun behind the camera, a mesh whose triangles wound the wrong
    // way would show its dark inside (or nothing) instead of a lit front.
    RenderSettings::Current().ambientColor = {0.1f, 0.1f, 0.1f, 1};
    for (MeshKind kind : {MeshKind::Box, MeshKind::Wedge, MeshKind::Cylinder, MeshKind::Sphere, MeshKind::Capsule}) {
        SCOPED_TRACE(int(kind));
        _engine->GetScene().Clear();
        AddCamera({0, 0, -5});
        AddLight({0, 0, 0}); // travelling +Z, toward the object
        // The wedge's slope faces -Z and up: tilt it so the slope faces the camera.
        MeshRenderer* r = AddBox({0, 0, 0}, Vec3(1.5f), {1, 1, 1, 1}, false, kind);
        if (kind == MeshKind::Wedge) r->GetTransform().SetEulerAngles({-45, 0, 0});
        Draw();
        EXPECT_GT(Centre().g, 150) << Centre();
    }
}

} // namespace
} // namespace arena::test
