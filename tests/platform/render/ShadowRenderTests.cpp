// The sun's shadows as drawn: a box shades the floor on its far side from the
// sun, nothing is shaded with shadows off, and a camera drawing over the main
// one (the arms) is never shaded by the main camera's shadow map.
#include "RenderFixture.h"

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

} // namespace
} // namespace arena::test
