// Which camera is the main one, draw order and the arms camera, and the
// viewport projection the tests and the interface rely on.
#include "RenderFixture.h"

#include "platform/render/ParticleSystem.h"
#include "platform/render/PictureRenderer.h"

namespace arena::test {
namespace {

using CameraRender = RenderTest;

TEST_F(CameraRender, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* untagged = AddCamera({0, 0, 0}, Vec3(0), "Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = AddCamera({0, 0, 0});
    Camera* second = AddCamera({0, 0, 0});
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    first->SetEnabled(true); // enabled again: now after the second
    EXPECT_EQ(Camera::Main(), second);
    second->Owner()->SetActive(false);
    EXPECT_EQ(Camera::Main(), first);
    // A tag given after the camera was enabled counts at once.
    first->Owner()->SetTag("Untagged");
    untagged->Owner()->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), untagged);
}

TEST_F(CameraRender, ViewportPointMatchesWhereTheObjectIsDrawn) {
    AddCamera({0, 1.5f, -6}, {0, 20, 0});
    const Vec3 spot(-1, 2.5f, 2);
    AddBox(spot, Vec3(0.4f), {0.9f, 0.1f, 0.1f, 1});
    Draw();
    const Vec3 vp = Camera::Main()->WorldToViewportPoint(spot, float(kWidth) / kHeight);
    ASSERT_GT(vp.z, 0);
    int sx = 0, sy = 0, n = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (At(x, y).RedDominant()) sx += x, sy += y, ++n;
    ASSERT_GT(n, 10);
    EXPECT_NEAR(double(sx) / n, vp.x * kWidth, 2.0);
    EXPECT_NEAR(double(sy) / n, (1 - vp.y) * kHeight, 2.0);
    // Behind the camera: negative distance.
    EXPECT_LT(Camera::Main()->WorldToViewportPoint({0, 1.5f, -20}, 1).z, 0);
}

TEST_F(CameraRender, ArmsCameraDrawsOverTheMainPictureAfterClearingDepth) {
    constexpr int kArmsLayer = 8;
    Camera* main = AddCamera({0, 1.5f, -6});
    main->SetCullingMask(~(1u << kArmsLayer));
    AddBox({0, 1.5f, 0}, Vec3(1.5f), {0.9f, 0.1f, 0.1f, 1});
    // The "arms" stand farther than the red box: only a depth clear lets them show.
    MeshRenderer* arms = AddBox({0, 1.5f, 3}, Vec3(1.5f), {0.1f, 0.1f, 0.9f, 1});
    arms->Owner()->SetLayer(kArmsLayer);
    Draw();
    EXPECT_TRUE(Centre().RedDominant()) << "main camera must not draw the arms layer: " << Centre();

    Camera* armsCamera = AddCamera({0, 1.5f, -6}, Vec3(0), "Untagged");
    armsCamera->SetDepth(1);
    armsCamera->SetClear(CameraClear::DepthOnly);
    armsCamera->SetCullingMask(1u << kArmsLayer);
    armsCamera->SetFieldOfView(40);
    Draw();
    const Rgb c = Centre();
    EXPECT_TRUE(c.b > 90 && c.b > 2 * c.r) << c;
    EXPECT_TRUE(At(2, 2).Near(ToRgb(kSky), 2)) << "the main picture stays around the arms: " << At(2, 2);
    EXPECT_EQ(Renderer().Stats().cameras, 2);
}

TEST_F(CameraRender, ArmsCameraUnderTheWorldCameraAloneDrawsItsLayerMeshesSpritesAndParticles) {
    constexpr int kArmsLayer = 10;
    Camera* world = AddCamera({0, 1.5f, -6});
    world->SetCullingMask(~(1u << kArmsLayer));
    GameObject* armsObject = GetScene().CreateObject("ArmsCamera", &world->GetTransform());
    Camera* arms = armsObject->AddComponent<Camera>();
    arms->SetDepth(1);
    arms->SetClear(CameraClear::DepthOnly);
    arms->SetCullingMask(1u << kArmsLayer);
    arms->SetClipPlanes(0.01f, 20);
    // In the hands, 0.3 m from the eye, left and right: a mesh, a picture and particles.
    MeshRenderer* gun = AddBox({0.12f, 1.5f, -5.7f}, {0.05f, 0.05f, 0.2f}, {0.1f, 0.1f, 0.9f, 1});
    GameObject* picture = GetScene().CreateObject("Picture", &world->GetTransform());
    picture->GetTransform().SetLocalPosition({-0.12f, 0, 0.3f});
    picture->AddComponent<PictureRenderer>("", Vec2(0.06f, 0.06f))->SetTint({0.9f, 0.1f, 0.1f, 1});
    ParticleSettings flash;
    flash.burst = 1;
    flash.looping = false;
    flash.emissionRate = 0;
    flash.speedMin = flash.speedMax = 0;
    flash.lifetimeMin = flash.lifetimeMax = 10;
    flash.startSizeMin = flash.startSizeMax = 0.06f;
    flash.startColor = flash.endColor = {0.1f, 0.9f, 0.1f, 1};
    GameObject* particles = GetScene().CreateObject("Flash", &world->GetTransform());
    particles->GetTransform().SetLocalPosition({0, -0.08f, 0.3f});
    particles->AddComponent<ParticleSystem>(flash);
    for (GameObject* go : {gun->Owner(), picture, particles}) go->SetLayer(kArmsLayer);
    // A wall nearer than all of them.
    AddBox({0, 1.5f, -5.8f}, {4, 4, 0.01f}, {0.5f, 0.5f, 0.5f, 1});
    // The world camera turns; the arms camera and what it draws turn with it.
    world->GetTransform().SetEulerAngles({0, 20, 0});
    gun->GetTransform().SetParent(&world->GetTransform());
    gun->GetTransform().SetLocalPosition({0.12f, 0, 0.3f});
    gun->GetTransform().SetLocalRotation(Identity());

    const auto blue = [](const Rgb& p) { return p.b > 80 && p.b > 2 * p.r && p.b > 2 * p.g; };
    const auto red = [](const Rgb& p) { return p.RedDominant(); };
    const auto green = [](const Rgb& p) { return p.g > 120 && p.g > 2 * p.r && p.g > 2 * p.b; };
    Draw();
    EXPECT_GT(CountPixels(blue), 200) << "the mesh over the nearer wall";
    EXPECT_GT(CountPixels(red), 100) << "the picture";
    EXPECT_GT(CountPixels(green), 50) << "the particles";
    arms->SetEnabled(false);
    Draw();
    EXPECT_EQ(CountPixels(blue), 0);
    EXPECT_EQ(CountPixels(red), 0);
    EXPECT_EQ(CountPixels(green), 0);
}

} // namespace
} // namespace arena::test
