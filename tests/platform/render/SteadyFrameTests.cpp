// Once a scene has been drawn, drawing it again allocates nothing.
#include "RenderFixture.h"

#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PictureRenderer.h"
#include "platform/render/ScreenTint.h"
#include "platform/render/TextLabel3D.h"

#include "support/AllocationCounter.h"

namespace arena::test {

namespace {

using SteadyFrame = RenderTest;

// The set of objects stays fixed while the camera, one body and the particles keep moving, so
// per-frame work such as sorting or filling buffers is exercised and not just a repeat of
// identical data.
TEST_F(SteadyFrame, DrawingAnUnchangedSceneAgainAllocatesNothing) {
    if (!AllocationCountingWorks()) GTEST_SKIP() << "operator new belongs to the sanitizer in this build";
    WritePicture("Textures/Nextbots/Green", {0, 1, 0, 1});
    Camera* camera = AddCamera({0, 1.5f, -6});
    AddLight({50, 0, 0});
    // The blue channel takes the values 0, 1/3 and 2/3 in turn, giving three static materials of
    // ten boxes each.
    for (int i = 0; i < 30; ++i) AddBox({float(i % 6) * 2 - 6, 1, float(i / 6) * 2}, Vec3(1), {0.5f, 0.5f, float(i % 3) / 3, 1}, true);
    MeshRenderer* body = AddBox({0, 1, -2}, Vec3(0.5f, 1.5f, 0.5f), {0.2f, 0.3f, 0.9f, 1}, false, MeshKind::Capsule);
    body->Owner()->AddComponent<Outline>();
    body->Owner()->AddComponent<TextLabel3D>("NoScopeNinja")->SetOffset({0, 1.2f, 0});
    AddBox({2, 1, -2}, Vec3(1), {1, 1, 1, 0.5f}); // transparent
    GameObject* bot = GetScene().CreateObject("Nextbot");
    bot->GetTransform().SetPosition({-2, 1.5f, -1});
    bot->AddComponent<PictureRenderer>("Textures/Nextbots/Green");
    ParticleSettings ps;
    ps.emissionRate = 200;
    ps.maxParticles = 256;
    ParticleSystem* fx = GetScene().CreateObject("Fx")->AddComponent<ParticleSystem>(ps);
    GetScene().CreateObject("Tint")->AddComponent<ScreenTint>()->SetFilter({1, 0, 0, 0.5f});
    // Warm-up: batches, textures, atlas, buffers, and the particles reach
    // their steady count (200 per second living 1 second).
    for (int i = 0; i < 90; ++i) Draw();

    SetAllocationCounting(true);
    // The counter is read as a difference, so whatever it held before does not matter.
    const long before = AllocationCount();
    for (int i = 0; i < 20; ++i) {
        camera->GetTransform().SetEulerAngles({0, float(i), 0});
        body->GetTransform().Translate({0.01f, 0, 0});
        fx->Simulate(1.0f / 60);
        Renderer().Render();
    }
    // The difference is taken before the checks below, whose own bookkeeping could allocate.
    const long allocations = AllocationCount() - before;
    SetAllocationCounting(false);
    EXPECT_EQ(allocations, 0);
    // These two checks keep the zero above from being won by a frame that drew no sprites or no
    // outline.
    EXPECT_GT(Renderer().Stats().sprites, 50);
    EXPECT_EQ(Renderer().Stats().outlines, 1);
}

} // namespace
} // namespace arena::test
