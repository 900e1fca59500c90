// The guns in the local player's hands: what each slot builds, how the arms
// animator poses it, and how the arms camera draws it over the world. The
// screenshots of every gun at rest, in recoil and in reload are kept in the
// build folder (screenshots/firstperson/) to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ai/MuzzleFlash.h"
#include "content/FirstPersonView.h"
#include "content/TemplateParts.h"
#include "content/TemplateTuning.h"
#include "content/WeaponViewMotion.h"
#include "match/Layers.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/HeadlessGl.h"

namespace {

using arena::Vec3;

// The tests count time in these steps: 20 frames are 0.33 s and 40 frames 0.67 s, chosen to
// outlast the states played. Another step length would call for other frame counts.
constexpr float kFrame = 1.0f / 60.0f;
// The index is the weapon slot. Slot 0 is the bare hands, and the tests treat each slot above it
// as a gun with a magazine and a reload. The names also begin the screenshot file names.
constexpr const char* kSlotNames[Content::kFirstPersonSlots] = {"Hands", "Rifle", "RocketLauncher", "SniperRifle",
                                                                 "GrenadeLauncher"};

// A small arms controller with the states the character plays, on the
// layers it plays them on.
std::shared_ptr<const arena::AnimatorController> ArmsController() {
    // The states carry names and lengths but no clips, since the gun's pose comes from
    // WeaponViewMotion. The lengths matter to the tests: Fire's 0.3 s is over within 20 frames,
    // Unholster's 0.6 s within 40. Layer and state names must match the strings given to Layer()
    // and Play().
    auto c = std::make_shared<arena::AnimatorController>("TestArms");
    for (const char* f : {"Movement", "Horizontal", "Vertical", "Aiming"}) c->AddParameter(f, arena::ParameterKind::Float, 0);
    const int base = c->AddLayer("Layer Base");
    c->AddState(base, {.name = "Idle", .length = 1, .loop = true});
    const int overlay = c->AddLayer("Layer Overlay");
    c->AddState(overlay, {.name = "Default", .length = 1, .loop = true});
    c->AddState(overlay, {.name = "Fire", .length = 0.3f});
    c->AddState(overlay, {.name = "Fire Empty", .length = 0.2f});
    const int holster = c->AddLayer("Layer Holster");
    c->AddState(holster, {.name = "Default", .length = 1, .loop = true});
    c->AddState(holster, {.name = "Unholster", .length = 0.6f});
    c->AddState(holster, {.name = "Holster", .length = 0.4f});
    const int actions = c->AddLayer("Layer Actions");
    c->AddState(actions, {.name = "Default", .length = 1, .loop = true});
    c->AddState(actions, {.name = "Reload", .length = 2});
    c->AddState(actions, {.name = "Reload Empty", .length = 2.4f});
    c->AddState(actions, {.name = "Inspect", .length = 2});
    return c;
}

// One pixel's channels, 0 to 255 as read back.
struct Rgb {
    int r, g, b;
};

// One GL context serves the whole suite, while each test gets its own engine and scene. The eye
// stands 1.6 up and looks along +z, carrying the world camera, the arms camera and the arms; the
// weapons hang under the arms and share one animator. All weapons start switched off, so a test
// calls Hold before it draws, then plays states and steps frames. Draw must run before At or
// CountSkin, which read its last picture.
class FirstPersonView : public ::testing::Test {
public:
    static constexpr int kWidth = 640, kHeight = 360;
    static void SetUpTestSuite() {
        // SDL reads this variable when it chooses a video driver, so it has to be set before the
        // context is created; the offscreen driver needs no display.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (!s_gl) s_gl = new arena::HeadlessGl(kWidth, kHeight);
    }
    static void TearDownTestSuite() {
        delete s_gl;
        s_gl = nullptr;
    }

protected:
    void SetUp() override {
        // GL calls go to the current context, so it is made current before the render system
        // exists.
        s_gl->MakeCurrent();
        // The settings are shared by the whole process. Resetting them here and in TearDown keeps
        // the ambient colour from reaching other tests.
        arena::RenderSettings::Reset();
        arena::RenderSettings::Current().ambientColor = {0.55f, 0.55f, 0.6f, 1};
        _engine = std::make_unique<arena::Engine>();
        _render = &_engine->AddSystem<arena::RenderSystem>(&_engine->GetScene());
        _render->SetTarget(s_gl->Target());
        arena::Scene& scene = _engine->GetScene();

        arena::GameObject* sun = scene.CreateObject("Sun");
        sun->GetTransform().SetEulerAngles({50, 30, 0});
        sun->AddComponent<arena::DirectionalLight>()->SetLightColor({1, 0.97f, 0.9f, 1});
        // The world: ground and a brick wall ahead.
        AddBox(scene, {0, -0.05f, 10}, {40, 0.1f, 40}, {0.45f, 0.5f, 0.35f, 1});
        _wall = AddBox(scene, {0, 2, 9}, {20, 4, 0.4f}, {0.62f, 0.3f, 0.22f, 1});

        _eye = scene.CreateObject("MainCamera");
        _eye->SetTag("MainCamera");
        _eye->GetTransform().SetPosition({0, 1.6f, 0});
        _world = _eye->AddComponent<arena::Camera>();
        _world->SetFieldOfView(70);
        _world->SetClearColor({0.55f, 0.7f, 0.9f, 1});
        _armsCamera = Content::AddArmsCamera(*_eye);

        arena::GameObject* arms = scene.CreateObject("Arms", &_eye->GetTransform());
        _animator = arms->AddComponent<arena::Animator>(ArmsController());
        // Each model is built on an active object that is switched off afterwards, so its muzzle
        // is known for every slot before one is held.
        for (int slot = 0; slot < Content::kFirstPersonSlots; ++slot) {
            arena::GameObject* weapon = scene.CreateObject(kSlotNames[slot], &arms->GetTransform());
            _muzzles[slot] = Content::AddWeaponModel(*weapon, slot);
            _weapons[slot] = weapon;
            weapon->SetActive(false);
        }
        _engine->Frame(kFrame);
    }
    void TearDown() override {
        // The engine goes while the GL context still exists, since the context is deleted only
        // after the last test of the suite.
        _engine.reset();
        arena::RenderSettings::Reset();
    }

    // The scale serves as the size and the position is the centre: the ground, 0.1 thick at y =
    // -0.05, has its top at 0.
    static arena::GameObject* AddBox(arena::Scene& scene, const Vec3& at, const Vec3& size, const arena::Color& c) {
        arena::GameObject* go = scene.CreateObject("Box");
        go->GetTransform().SetPosition(at);
        go->GetTransform().SetLocalScale(size);
        arena::Material m;
        m.color = c;
        go->AddComponent<arena::MeshRenderer>(arena::MeshKind::Box, m);
        return go;
    }

    // Switches the other slots off in the same pass, so two guns are never shown together.
    void Hold(int slot) {
        for (int i = 0; i < Content::kFirstPersonSlots; ++i) _weapons[i]->SetActive(i == slot);
    }
    // The argument true includes inactive objects, so this also finds the motion of a weapon that
    // is not held.
    WeaponViewMotion* Motion(int slot) { return _weapons[slot]->GetComponentInChildren<WeaponViewMotion>(true); }
    arena::Transform& ViewModel(int slot) { return *_weapons[slot]->GetTransform().Find("ViewModel"); }
    int Layer(const char* name) { return _animator->GetLayerIndex(name); }
    void Frames(int n) { _engine->RunFrames(static_cast<std::uint64_t>(n), kFrame); }

    // Draws a frame and reads it back.
    void Draw() {
        // Drawing advances the scene by a frame as well, so a state played before Frames(1) and
        // Draw() is seen in its second frame. Finish waits for the GPU, so that the pixels read
        // are those of this frame.
        _engine->Frame(kFrame);
        s_gl->Finish();
        _pixels = s_gl->ReadPixels();
    }
    Rgb At(int x, int y) const {
        // Four bytes per pixel, row after row: x = 10, y = 2 starts at (2 * 640 + 10) * 4 = 5160.
        // The fourth byte is left out.
        const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
        return {_pixels[i], _pixels[i + 1], _pixels[i + 2]};
    }
    // Pixels of the hands and sleeves (the only skin and blue-grey cloth in the scene).
    static bool IsSkin(const Rgb& p) { return p.r > 120 && p.r > p.b + 40 && p.g > p.b + 10 && p.g < p.r - 15 && p.r - p.g < 70; }
    // Counts over all 230400 pixels. A pixel of 200, 150, 110 passes IsSkin, as red leads green by
    // 50 and blue by 90; one whose green is above its red does not.
    int CountSkin() const {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) n += IsSkin(At(x, y));
        return n;
    }
    // Writes what the GL target holds now, not _pixels, so it belongs right after Draw. The result
    // is false when the picture could not be saved.
    bool Save(const std::string& name) const {
        const auto folder = std::filesystem::path(ARENA_TEST_BINARY_DIR) / "screenshots" / "firstperson";
        std::filesystem::create_directories(folder);
        return s_gl->Screenshot((folder / (name + ".png")).string());
    }

    // Owns the scene, so the object and component pointers below are dead once TearDown resets it.
    std::unique_ptr<arena::Engine> _engine;
    arena::RenderSystem* _render = nullptr;
    arena::GameObject* _eye = nullptr;
    arena::GameObject* _wall = nullptr;
    arena::Camera* _world = nullptr;
    arena::Camera* _armsCamera = nullptr;
    arena::Animator* _animator = nullptr;
    // Both arrays are indexed by slot, in the order of kSlotNames.
    arena::GameObject* _weapons[Content::kFirstPersonSlots]{};
    arena::GameObject* _muzzles[Content::kFirstPersonSlots]{};
    std::vector<unsigned char> _pixels;
    static inline arena::HeadlessGl* s_gl = nullptr;
};

TEST_F(FirstPersonView, EverySlotIsAModelOnTheFirstPersonLayerWithAMuzzleAndNoCollider) {
    for (int slot = 0; slot < Content::kFirstPersonSlots; ++slot) {
        SCOPED_TRACE(kSlotNames[slot]);
        arena::GameObject* muzzle = _muzzles[slot];
        ASSERT_NE(muzzle, nullptr);
        EXPECT_EQ(muzzle->Name(), "Muzzle");
        EXPECT_NE(muzzle->GetComponent<MuzzleFlash>(), nullptr);
        bool under = false;
        // Climbs from the muzzle to the root and notes whether the weapon object is passed on the
        // way, so the muzzle may sit at any depth.
        for (const arena::Transform* t = &muzzle->GetTransform(); t; t = t->Parent()) under = under || t == &_weapons[slot]->GetTransform();
        EXPECT_TRUE(under) << "the muzzle belongs to the weapon object";
        std::vector<arena::MeshRenderer*> meshes;
        _weapons[slot]->GetComponentsInChildren(meshes, true);
        EXPECT_GE(meshes.size(), slot == 0 ? 6u : 14u) << "a model of several parts, with hands";
        // A part left on another layer would be missed by the arms camera, which draws this layer
        // alone.
        for (const arena::MeshRenderer* m : meshes) EXPECT_EQ(m->Owner()->Layer(), Layers::FirstPerson) << m->Owner()->Name();
        std::vector<arena::Collider*> colliders;
        _weapons[slot]->GetComponentsInChildren(colliders, true);
        EXPECT_TRUE(colliders.empty());
        EXPECT_EQ(muzzle->Layer(), Layers::FirstPerson);
        if (slot > 0) {
            // The eye is at z = 0 and looks along +z, so this world position is also the distance
            // ahead of it.
            EXPECT_GT(muzzle->GetTransform().Position().z, 0.5f) << "at the barrel's end, ahead of the hands";
            EXPECT_NE(_weapons[slot]->GetTransform().Find("ViewModel")->Find("Gun")->Find("Magazine"), nullptr);
        }
    }
    // The arms camera draws only that layer, over the world, close up.
    EXPECT_EQ(_armsCamera->CullingMask(), arena::LayerBit(Layers::FirstPerson));
    // With this bit left in the world camera's mask the gun would be drawn twice, once with the
    // world's wider field of view.
    EXPECT_EQ(_world->CullingMask() & arena::LayerBit(Layers::FirstPerson), 0u);
    // Clearing depth alone keeps the world's colours while dropping its distances, so no wall can
    // hide the gun. This works only if the arms camera draws after the world, hence the greater
    // depth below.
    EXPECT_EQ(_armsCamera->Clear(), arena::CameraClear::DepthOnly);
    EXPECT_GT(_armsCamera->Depth(), _world->Depth());
    EXPECT_FLOAT_EQ(_armsCamera->FieldOfView(), 55);
    EXPECT_LE(_armsCamera->Near(), 0.05f);
    EXPECT_EQ(&_armsCamera->GetTransform().Parent()->Owner()->GetTransform(), &_eye->GetTransform());
    EXPECT_EQ(arena::Camera::Main(), _world) << "the world camera stays the main one";
}

// The light of a shot: a soft round glow at the barrel, drawn with the gun,
// gone after its time; never a flat patch of the tint (an opaque square).
TEST_F(FirstPersonView, AFlashLightGlowsSoftlyAtTheBarrelAndFades) {
    Hold(1);
    Frames(2);
    const arena::Color tint{1, 0.8f, 0.4f, 1};
    arena::GameObject* light = Content::AddFlashLight(*_muzzles[1], 0.3f, tint, 0.05f);
    EXPECT_EQ(light->Layer(), Layers::FirstPerson) << "drawn by the arms camera with the gun";
    EXPECT_FALSE(light->ActiveSelf());
    Draw();
    // A copy, because the next Draw overwrites _pixels.
    const std::vector<unsigned char> unlit = _pixels;
    light->SetActive(true);
    Draw();
    int lit = 0, flat = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
            // The gain is summed over the three channels, and up to 12 is ignored as too faint.
            // From 100, 100, 100 to 105, 104, 104 is 13 and counts as lit.
            const int gain = _pixels[i] + _pixels[i + 1] + _pixels[i + 2] - unlit[i] - unlit[i + 1] - unlit[i + 2];
            if (gain <= 12) continue;
            ++lit;
            // The tint 1, 0.8, 0.4 in bytes is 255, 204, 102. Pixels of exactly that colour mean
            // the tint covered the scene instead of blending with it.
            flat += _pixels[i] == 255 && _pixels[i + 1] == 204 && _pixels[i + 2] == 102;
        }
    EXPECT_GT(lit, 200) << "the glow is seen";
    EXPECT_LT(flat, lit / 10) << "a soft glow, not a flat square of the tint";
    const arena::ParticleSystem* glow = light->GetComponent<arena::ParticleSystem>();
    ASSERT_NE(glow, nullptr);
    // The glow has lived for the one frame inside Draw, about 0.017 s of its 0.05 s. The six
    // frames that follow add 0.1 s and outlast it.
    EXPECT_EQ(glow->AliveCount(), 1);
    Frames(6);
    EXPECT_EQ(glow->AliveCount(), 0) << "faded after its 0.05 s";
    light->SetActive(false);
    light->SetActive(true);
    Frames(1);
    EXPECT_EQ(glow->AliveCount(), 1) << "every switch-on glows again";
}

TEST_F(FirstPersonView, PhysicsPairsTheFirstPersonLayerWithNothing) {
    arena::PhysicsWorld world;
    Layers::Configure(world);
    // Goes over all 32 layers, the first-person layer itself included.
    for (int other = 0; other < 32; ++other) EXPECT_TRUE(world.GetIgnoreLayerCollision(Layers::FirstPerson, other)) << other;
    // Shows that Configure leaves ordinary pairs colliding; without it, a setup that ignored every
    // pair would pass the loop above.
    EXPECT_FALSE(world.GetIgnoreLayerCollision(Layers::Default, Layers::Human));
}

TEST_F(FirstPersonView, ArmsCameraDrawsTheGunOverAWallCloserThanItAndTheWorldCameraNever) {
    Hold(1);
    // A wall 0.12 m before the eye, nearer than the gun.
    AddBox(_engine->GetScene(), {0, 1.6f, 0.12f}, {3, 3, 0.02f}, {0.2f, 0.6f, 0.2f, 1});
    Draw();
    const int withArms = CountSkin();
    EXPECT_GT(withArms, 600) << "hands drawn over the near wall";
    ASSERT_TRUE(Save("Rifle_NearWall"));
    // The near wall fills the world camera's view and is green, so with the arms camera off no
    // pixel can pass for skin. Any that did would be a hand drawn by the world camera.
    _armsCamera->SetEnabled(false);
    Draw();
    EXPECT_EQ(CountSkin(), 0) << "the world camera does not draw the first-person layer";
}

// Where a model's parts are on screen: the mean row of the hands' pixels.
struct PoseCase {
    // Ends the file name, as in Rifle_Inspect; the state, layer and time are passed to Play.
    const char* name;
    const char* state;
    const char* layer;
    float time;      // normalised time to look at
};

TEST_F(FirstPersonView, StatesOfTheArmsAnimatorPoseTheGun) {
    // The limits below are shares of the tuned values, so retuning the amounts does not by itself
    // break the test.
    const FirstPersonTuning& k = TemplateTuning::Get().firstPerson;
    Hold(1);
    Frames(2);
    WeaponViewMotion* motion = Motion(1);
    ASSERT_EQ(motion->ArmsAnimator(), _animator);
    // The reference for the checks below, taken with no action running and with Aiming and
    // Movement at 0. Each later step puts its layer back to Default, or the poses would add up.
    const Vec3 rest = ViewModel(1).LocalPosition();
    arena::Transform& magazine = *ViewModel(1).Find("Gun")->Find("Magazine");
    arena::Transform& offHand = *ViewModel(1).Find("HandL");
    const Vec3 magazineRest = magazine.LocalPosition(), handRest = offHand.LocalPosition();

    // A shot: back, up and the muzzle raised at once, settled by the state's end.
    _animator->Play("Fire", Layer("Layer Overlay"), 0);
    Frames(1);
    EXPECT_LT(motion->Offset().z, -0.5f * k.recoilBack);
    EXPECT_GT(motion->Offset().y, 0);
    EXPECT_LT(motion->Turn().x, -0.5f * k.recoilPitch) << "pitch up is negative";
    Frames(20); // 0.33 s: past the 0.3 s state
    EXPECT_NEAR(glm::distance(ViewModel(1).LocalPosition(), rest), 0, 0.004f);
    // A dry fire only twitches.
    _animator->Play("Fire Empty", Layer("Layer Overlay"), 0);
    Frames(1);
    EXPECT_LT(motion->Offset().z, 0);
    // Together with the line above, the kick must lie between nothing and 0.3 of a real shot's
    // full travel.
    EXPECT_GT(motion->Offset().z, -0.3f * k.recoilBack);

    // Reload: the gun dips and rolls, the magazine comes out and the off hand goes to it.
    _animator->Play("Reload", Layer("Layer Actions"), 0.4f);
    Frames(1);
    EXPECT_LT(ViewModel(1).LocalPosition().y, rest.y - 0.5f * k.reloadDip);
    EXPECT_LT(motion->Turn().z, -0.5f * k.reloadTilt);
    EXPECT_LT(magazine.LocalPosition().y, magazineRest.y - 0.5f * k.reloadMagazineDrop);
    EXPECT_GT(glm::distance(offHand.LocalPosition(), handRest), 0.1f);
    // Kept for comparison with the empty reload, which is entered at the same fraction of its own,
    // longer state.
    const float dip = motion->Offset().y;
    _animator->Play("Reload Empty", Layer("Layer Actions"), 0.4f);
    Frames(1);
    EXPECT_LT(motion->Offset().y, dip) << "an empty reload dips deeper";
    _animator->Play("Default", Layer("Layer Actions"), 0);
    Frames(1);
    EXPECT_NEAR(glm::distance(magazine.LocalPosition(), magazineRest), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(offHand.LocalPosition(), handRest), 0, 1e-4f);

    // Inspect turns it; Unholster brings it up from below.
    _animator->Play("Inspect", Layer("Layer Actions"), 0.45f);
    Frames(1);
    EXPECT_LT(motion->Turn().y, -0.5f * k.inspectYaw);
    // Ends the inspection first, so that its pose does not mix with the drop measured next.
    _animator->Play("Default", Layer("Layer Actions"), 0);
    _animator->Play("Unholster", Layer("Layer Holster"), 0);
    Frames(1);
    EXPECT_LT(ViewModel(1).LocalPosition().y, rest.y - 0.8f * k.unholsterDrop);
    Frames(40);
    EXPECT_NEAR(glm::distance(ViewModel(1).LocalPosition(), rest), 0, 0.004f) << "up by the state's end";
    _animator->Play("Holster", Layer("Layer Holster"), 0);
    // Holster lasts 0.4 s and these frames 0.67 s, so the check falls after its end, where the gun
    // must still be down.
    Frames(40);
    EXPECT_LT(ViewModel(1).LocalPosition().y, rest.y - 0.95f * k.unholsterDrop) << "put away, and kept there";
    // Holster keeps the gun lowered until another state plays, which would spoil the aiming
    // heights below.
    _animator->Play("Default", Layer("Layer Holster"), 0);

    // Aiming brings the sight to the middle; walking bobs it.
    _animator->SetFloat("Aiming", 1);
    Frames(1);
    EXPECT_NEAR(ViewModel(1).LocalPosition().x, 0, 0.002f) << "the sight in the middle";
    EXPECT_GT(ViewModel(1).LocalPosition().y, rest.y) << "up to the eye";
    EXPECT_LT(ViewModel(1).LocalPosition().z, rest.z);
    _animator->SetFloat("Aiming", 0);
    _animator->SetFloat("Movement", 1);
    // Both start beyond any offset expected here, so the first sample replaces them. The 60 frames
    // cover one second of walking.
    float low = 1, high = -1;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        low = std::min(low, motion->Offset().x);
        high = std::max(high, motion->Offset().x);
    }
    EXPECT_GT(high - low, k.bobAmount) << "side to side as the steps go";
}

TEST_F(FirstPersonView, EveryGunAtRestInRecoilAndInReloadThroughTheArmsCamera) {
    // Recoil shows the flash; reload lowers the gun. Kept as screenshots.
    for (int slot = 0; slot < Content::kFirstPersonSlots; ++slot) {
        SCOPED_TRACE(kSlotNames[slot]);
        Hold(slot);
        // The slot before left Reload running: from 0.54 s, some 33 frames bring it to about 1.1 s
        // of 2. Without these resets the next rest picture would show a gun in mid-reload.
        _animator->Play("Default", Layer("Layer Actions"), 0);
        _animator->Play("Default", Layer("Layer Overlay"), 0);
        Frames(3);
        Draw();
        const int rest = CountSkin();
        EXPECT_GT(rest, 600) << "hands in view";
        ASSERT_TRUE(Save(std::string(kSlotNames[slot]) + "_Rest"));
        const std::vector<unsigned char> restPicture = _pixels;

        _animator->Play("Fire", Layer("Layer Overlay"), 0);
        // The flash is started by hand, as playing the Fire state is not what sets it off here.
        _muzzles[slot]->GetComponent<MuzzleFlash>()->Play();
        Frames(1);
        Draw(); // the second frame of the shot
        ASSERT_TRUE(Save(std::string(kSlotNames[slot]) + "_Recoil"));
        int changed = 0;
        // Looks at the red byte of each pixel, so a pixel counts once at most.
        for (std::size_t i = 0; i < _pixels.size(); i += 4) changed += _pixels[i] != restPicture[i];
        EXPECT_GT(changed, 1000) << "the kick moves the model";
        if (slot > 0) {
            EXPECT_GT(_muzzles[slot]->GetComponent<arena::ParticleSystem>()->AliveCount(), 0) << "the flash shows";
        } else {
            EXPECT_GT(Motion(0)->Offset().z, 0) << "bare hands jab forward";
        }

        if (slot > 0) {
            // 0.27 of the 2 s reload is 0.54 s in.
            _animator->Play("Reload", Layer("Layer Actions"), 0.27f); // the hand at the magazine
            Frames(2);
            Draw();
            ASSERT_TRUE(Save(std::string(kSlotNames[slot]) + "_Reload"));
        }
        // Half a second, enough for the 0.3 s Fire state to end before the next slot.
        Frames(30);
    }
    // The other poses, to look at.
    Hold(1);
    for (const PoseCase& p : {PoseCase{"Inspect", "Inspect", "Layer Actions", 0.45f},
                              PoseCase{"Unholster", "Unholster", "Layer Holster", 0.5f}}) {
        // Ends the pose of the previous pass, so that Unholster is not pictured on top of Inspect.
        _animator->Play("Default", Layer("Layer Actions"), 0);
        _animator->Play(p.state, Layer(p.layer), p.time);
        Frames(1);
        Draw();
        ASSERT_TRUE(Save(std::string("Rifle_") + p.name));
    }
    _animator->Play("Default", Layer("Layer Actions"), 0);
    _animator->Play("Default", Layer("Layer Holster"), 0);
    // Set on the animator that all slots share, so the sniper rifle held below is aimed as well.
    _animator->SetFloat("Aiming", 1);
    Frames(2);
    Draw();
    ASSERT_TRUE(Save("Rifle_Aiming"));
    Hold(3);
    Frames(2);
    Draw();
    ASSERT_TRUE(Save("SniperRifle_Aiming"));
}

} // namespace
