// The sun's shadows as drawn: a box shades the floor on its far side from the
// sun, nothing is shaded with shadows off, and a camera drawing over the main
// one (the arms) is never shaded by the main camera's shadow map.
#include "RenderFixture.h"

#include "platform/render/PictureRenderer.h"

namespace arena::test {
namespace {

class ShadowRender : public RenderTest {
protected:
    void BuildShadowScene() {
        AddCamera({0, 5, -5}, {40, 0, 0});
        AddLight({60, 180, 0}); // towards the camera and down: the shadow falls on the camera's side
        AddBox({0, -0.5f, 0}, {20, 1, 20}, {1, 1, 1, 1}, true); // static floor
        AddBox({0, 1, 0}, {1, 2, 1}, {0.8f, 0.2f, 0.2f, 1});     // a moving caster
    }
};

TEST_F(ShadowRender, ABoxShadesTheFloorOnItsFarSideFromTheSunAndOnlyThere) {
    BuildShadowScene();
    Draw();
    const Rgb shaded = AtWorld({0, 0, -1.1f});
    const Rgb lit = AtWorld({2.5f, 0, -1.1f});
    const Rgb behindTheSun = AtWorld({0, 0, 5}); // the sun's side of the box: lit
    EXPECT_LT(shaded.g, lit.g * 0.75) << shaded << " vs " << lit;
    EXPECT_TRUE(behindTheSun.Near(lit, 6)) << behindTheSun << " vs " << lit;
    EXPECT_GT(Renderer().Stats().shadowCasters, 0);

    RenderSettings::Current().shadowsEnabled = false;
    Draw();
    EXPECT_TRUE(AtWorld({0, 0, -1.1f}).Near(AtWorld({2.5f, 0, -1.1f}), 4));
    EXPECT_EQ(Renderer().Stats().shadowCasters, 0);
}

TEST_F(ShadowRender, TheLevelIsShadedAsFarAsTheShadowsReachAndNotBeyond) {
    // High above a long floor, looking down its length: a wide caster whose
    // shadow lies about 40 m down the view, in the floor's chunks that the
    // shadows still reach.
    AddCamera({0, 30, 0}, {35, 0, 0});
    AddLight({50, 90, 0}); // from the left: the shadow falls to the right of the caster
    // The shadows reach 40 m: the floor's chunk under the shadow starts nearer, ends further.
    RenderSettings::Current().shadowDistance = 40;
    RenderSettings::Current().ambientColor = {0.2f, 0.2f, 0.2f, 1};
    AddBox({0, -0.5f, 100}, {80, 1, 200}, {1, 1, 1, 1}, true);
    AddBox({0, 3, 22}, {8, 6, 2}, {0.2f, 0.2f, 0.8f, 1});
    Draw();
    const Vec3 inShadow(6, 0, 22), open(-12, 0, 22);
    const float depth = glm::dot(inShadow - Camera::Main()->GetTransform().Position(), Camera::Main()->GetTransform().Forward());
    ASSERT_TRUE(depth > 30 && depth < 40) << depth;
    const Rgb shaded = AtWorld(inShadow), lit = AtWorld(open);
    EXPECT_LT(shaded.g, lit.g * 0.75) << shaded << " vs " << lit;
    // Beyond the shadows' reach the same floor is lit, the caster's shadow gone.
    RenderSettings::Current().shadowDistance = 20;
    RenderSettings::Current().shadowSplit = 10;
    Draw();
    EXPECT_TRUE(AtWorld(inShadow).Near(AtWorld(open), 4)) << AtWorld(inShadow) << " vs " << AtWorld(open);
}

TEST_F(ShadowRender, ACameraDrawingOverTheMainOneIsNotShadedByIt) {
    BuildShadowScene();
    // A white plate in the shadow, on a layer only the second camera draws.
    MeshRenderer* plate = AddBox({0, 0.05f, -1.1f}, {0.6f, 0.1f, 0.6f}, {1, 1, 1, 1});
    plate->Owner()->SetLayer(5);
    Camera::Main()->SetCullingMask(~(1u << 5));
    Camera* over = AddCamera({0, 5, -5}, {40, 0, 0}, "Untagged");
    over->SetClear(CameraClear::DepthOnly);
    over->SetDepth(1);
    over->SetCullingMask(1u << 5);
    Draw();
    const Rgb inShadow = AtWorld({0, 0.1f, -1.1f});
    // Its top lit as an open floor's top would be under the same sun.
    const Rgb open = AtWorld({2.5f, 0, -1.1f});
    EXPECT_TRUE(inShadow.Near(open, 8)) << inShadow << " vs " << open;
}

// Seen from straight above: a static box, a moving one and a flat upright
// picture each shade the floor on the side away from the sun, whichever side
// of them the sun is on (casters draw only their faces turned from the sun,
// pictures both), and leave the sun's side lit.
TEST_F(ShadowRender, EveryKindOfCasterShadesTheFloorWhicheverSideTheSunIsOn) {
    enum class Kind { StaticBox, MovingBox, Picture };
    struct Case {
        const char* name;
        Kind kind;
        float sunYaw; // 180: light towards -z, the shadow on -z
    };
    const Case cases[] = {
        {"static box, sun on +z", Kind::StaticBox, 180}, {"static box, sun on -z", Kind::StaticBox, 0},
        {"moving box, sun on +z", Kind::MovingBox, 180}, {"moving box, sun on -z", Kind::MovingBox, 0},
        {"picture, sun behind it", Kind::Picture, 180},  {"picture, sun before it", Kind::Picture, 0},
    };
    WritePicture("Textures/Plate", {0.9f, 0.9f, 0.2f, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GetScene().Clear();
        AddCamera({0, 9, 0}, {89, 0, 0});
        AddLight({60, c.sunYaw, 0});
        AddBox({0, -0.5f, 0}, {20, 1, 20}, {1, 1, 1, 1}, true);
        if (c.kind == Kind::Picture) {
            GameObject* go = GetScene().CreateObject("Picture");
            go->GetTransform().SetPosition({0, 1.5f, 0});
            auto* picture = go->AddComponent<PictureRenderer>("Textures/Plate", Vec2(1.2f, 2));
            picture->SetFacing(Billboard::None); // upright, facing -z
        } else {
            AddBox({0, 1.25f, 0}, {0.6f, 2.5f, 0.6f}, {0.3f, 0.2f, 0.2f, 1}, c.kind == Kind::StaticBox);
            AddBox({3, 0.1f, 3}, {0.6f, 0.2f, 0.6f}, {0.3f, 0.2f, 0.2f, 1}, c.kind == Kind::StaticBox); // a low one in the open
        }
        Draw();
        const float away = c.sunYaw == 180 ? -1 : 1;
        const Rgb shaded = AtWorld({0, 0, 0.9f * away});
        const Rgb lit = AtWorld({0, 0, -0.9f * away});
        const Rgb open = AtWorld({3, 0, 0});
        EXPECT_LT(shaded.g, open.g * 0.75) << shaded << " vs " << open;
        EXPECT_TRUE(lit.Near(open, 6)) << lit << " vs " << open;
        if (c.kind != Kind::Picture) {
            // Its top is lit like the open floor: no face shades itself.
            const Rgb top = AtWorld({0, 2.5f, 0});
            const Rgb lowTop = AtWorld({3, 0.2f, 3});
            EXPECT_TRUE(top.Near(lowTop, 6)) << top << " vs " << lowTop;
        }
    }
}

} // namespace
} // namespace arena::test
