/*
 * Builds the weapon seen in the player's own hands, and the camera that draws it, from primitive
 * meshes. For a weapon slot, a builder assembles the gun and returns a layout of its key points;
 * that layout then places the hands, the muzzle with its flash and the rest and aiming poses given
 * to the motion component. All of it goes on the first-person layer, which the arms camera draws
 * over the world. Numbers that shape one gun are written in its builder, while camera and flash
 * numbers come from the template tuning.
 */
#include "content/FirstPersonView.h"

#include <algorithm>
#include <cmath>

#include "ai/MuzzleFlash.h"
#include "content/TemplateParts.h"
#include "content/TemplateTuning.h"
#include "content/WeaponViewMotion.h"
#include "match/Layers.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace Content {

namespace {

using arena::Color;
using arena::GameObject;
using arena::Vec3;

// Model space: the grip where the right hand holds is the origin, +Z along
// the barrel, +Y up. Sizes in metres.
constexpr Color kMetal{0.14f, 0.14f, 0.16f, 1};
constexpr Color kPolymer{0.22f, 0.22f, 0.24f, 1};
constexpr Color kWood{0.46f, 0.29f, 0.15f, 1};
constexpr Color kOlive{0.32f, 0.38f, 0.24f, 1};
constexpr Color kLens{0.1f, 0.2f, 0.45f, 1};
constexpr Color kSkin{0.87f, 0.67f, 0.52f, 1};
constexpr Color kSleeve{0.18f, 0.23f, 0.34f, 1};

GameObject* Part(GameObject& parent, const char* name, arena::MeshKind kind, const Vec3& centre, const Vec3& size,
                 const Color& colour, const Vec3& euler = Vec3(0)) {
    // Size goes in as local scale, so anything parented to a part is scaled with it; give such a
    // child fractions of the part, not metres.
    GameObject* go = Child(parent, name, centre);
    go->GetTransform().SetLocalEulerAngles(euler);
    go->GetTransform().SetLocalScale(size);
    go->AddComponent<arena::MeshRenderer>(kind, Coloured(colour));
    return go;
}
GameObject* Box(GameObject& parent, const char* name, const Vec3& centre, const Vec3& size, const Color& colour,
                const Vec3& euler = Vec3(0)) {
    return Part(parent, name, arena::MeshKind::Box, centre, size, colour, euler);
}
// A cylinder along +Z.
GameObject* Tube(GameObject& parent, const char* name, const Vec3& centre, float diameter, float length, const Color& colour) {
    // The mesh stands along Y and is two units tall, hence the halved length and the quarter turn
    // about X: a 0.16 m barrel gets a Y scale of 0.08.
    return Part(parent, name, arena::MeshKind::Cylinder, centre, {diameter, length * 0.5f, diameter}, colour, {90, 0, 0});
}
// An open tube along +Z of `sides` slats, to look through (a scope).
GameObject* HollowTube(GameObject& parent, const char* name, const Vec3& centre, float radius, float length, float wall,
                       const Color& colour, int sides = 10) {
    GameObject* tube = Child(parent, name, centre);
    // The side of a polygon drawn round the circle, plus one wall thickness so that neighbouring
    // slats overlap at the corners. With radius 0.02, wall 0.004 and 10 sides: 2 * 0.02 * tan(18
    // degrees) + 0.004 = about 0.017 m.
    const float width = 2 * radius * std::tan(3.14159265f / static_cast<float>(sides)) + wall;
    for (int i = 0; i < sides; ++i) {
        const float degrees = 360.0f * static_cast<float>(i) / static_cast<float>(sides);
        // The radius runs to the middle of the slat, so the clear opening is half a wall smaller:
        // 0.018 m for a radius of 0.02 and a wall of 0.004.
        GameObject* slat = Child(*tube, "Slat", arena::AngleAxis(degrees, arena::kForward) * Vec3(0, radius, 0));
        slat->GetTransform().SetLocalEulerAngles({0, 0, degrees});
        slat->GetTransform().SetLocalScale({width, wall, length});
        slat->AddComponent<arena::MeshRenderer>(arena::MeshKind::Box, Coloured(colour));
    }
    return tube;
}
// A box stretched from one point to another.
GameObject* Limb(GameObject& parent, const char* name, const Vec3& from, const Vec3& to, float thickness, const Color& colour) {
    GameObject* go = Child(parent, name, (from + to) * 0.5f);
    // The two points must differ, as a zero length has no direction to normalise.
    go->GetTransform().SetLocalRotation(arena::LookRotation(glm::normalize(to - from)));
    go->GetTransform().SetLocalScale({thickness, thickness, glm::length(to - from)});
    go->AddComponent<arena::MeshRenderer>(arena::MeshKind::Box, Coloured(colour));
    return go;
}

// What the motion and the hands need to know of one gun.
struct GunLayout {
    Vec3 foreGrip{0};       // where the off hand holds
    Vec3 muzzle{0};         // the barrel's end
    float sightHeight = 0;  // the line of sight above the grip
    float sightSide = 0;    // and beside it (+X right)
    Vec3 hip{0};            // the grip in the eye's space at rest
    float aimDistance = 0;  // the grip's distance ahead of the eye while aiming
    // The rifle keeps this colour; the other guns set their own.
    Color flash{1, 0.85f, 0.45f, 1};
    GameObject* magazine = nullptr;
};

void PistolGrip(GameObject& gun, const Color& colour) {
    // Sits around the origin, where the right hand holds, and leans by the same 14 degrees as that
    // hand in BuildHands.
    Box(gun, "Grip", {0, -0.025f, -0.005f}, {0.034f, 0.085f, 0.038f}, colour, {-14, 0, 0});
    Box(gun, "TriggerGuard", {0, 0.0f, 0.045f}, {0.01f, 0.012f, 0.05f}, colour);
}

GunLayout BuildRifle(GameObject& gun) {
    Box(gun, "Receiver", {0, 0.055f, 0.06f}, {0.046f, 0.07f, 0.30f}, kMetal);
    Box(gun, "Handguard", {0, 0.05f, 0.29f}, {0.052f, 0.056f, 0.17f}, kPolymer);
    Tube(gun, "Barrel", {0, 0.058f, 0.44f}, 0.022f, 0.16f, kMetal);
    Box(gun, "MuzzleBrake", {0, 0.058f, 0.53f}, {0.03f, 0.03f, 0.04f}, kMetal);
    Box(gun, "Stock", {0, 0.035f, -0.19f}, {0.04f, 0.08f, 0.22f}, kPolymer);
    Box(gun, "CarryRail", {0, 0.095f, 0.06f}, {0.024f, 0.012f, 0.2f}, kMetal);
    // The inner edges lie at x = 0.008 - 0.0035 = 0.0045 m on either side, a 9 mm gap in which the
    // 6 mm front post shows while aiming.
    for (float x : {-0.008f, 0.008f}) Box(gun, "RearSight", {x, 0.11f, 0.0f}, {0.007f, 0.022f, 0.02f}, kMetal); // a notch
    Box(gun, "FrontSight", {0, 0.1f, 0.34f}, {0.006f, 0.04f, 0.008f}, kMetal);
    PistolGrip(gun, kPolymer);
    GunLayout g;
    g.magazine = Box(gun, "Magazine", {0, -0.035f, 0.13f}, {0.032f, 0.13f, 0.06f}, kMetal, {-12, 0, 0});
    g.foreGrip = {0, 0.018f, 0.28f};
    g.muzzle = {0, 0.058f, 0.56f};
    // Just under the top of the front post, which ends at 0.1 + 0.02 = 0.12, so the post's tip
    // reaches slightly above the centre of the view.
    g.sightHeight = 0.112f;
    g.hip = {0.17f, -0.165f, 0.38f};
    g.aimDistance = 0.34f;
    return g;
}

GunLayout BuildRocketLauncher(GameObject& gun) {
    constexpr float kTube = 0.09f;
    Tube(gun, "Tube", {0, 0.1f, 0.12f}, kTube, 0.86f, kOlive);
    Tube(gun, "RearFlare", {0, 0.1f, -0.29f}, kTube * 1.25f, 0.06f, kMetal);
    Tube(gun, "FrontRing", {0, 0.1f, 0.52f}, kTube * 1.15f, 0.04f, kMetal);
    Box(gun, "Housing", {0, 0.035f, 0.06f}, {0.05f, 0.05f, 0.16f}, kMetal);
    Box(gun, "FrontGrip", {0, 0.0f, 0.21f}, {0.032f, 0.085f, 0.04f}, kPolymer, {-10, 0, 0});
    Box(gun, "Sight", {-0.065f, 0.145f, 0.1f}, {0.03f, 0.05f, 0.07f}, kMetal);
    PistolGrip(gun, kPolymer);
    GunLayout g;
    // The rocket in the tube's mouth: out and in again on a reload.
    g.magazine = Part(gun, "Magazine", arena::MeshKind::Sphere, {0, 0.1f, 0.58f}, {0.085f, 0.085f, 0.14f}, {0.42f, 0.45f, 0.3f, 1});
    // A child of the rocket, so it travels with it on a reload. Its numbers are fractions of the
    // rocket's scale: 0.35 * 0.14 puts it 0.049 m ahead of the rocket's centre.
    Part(*g.magazine, "Tip", arena::MeshKind::Sphere, {0, 0, 0.35f}, {0.45f, 0.45f, 0.5f}, {0.6f, 0.15f, 0.1f, 1});
    g.foreGrip = {0, 0.02f, 0.21f};
    g.muzzle = {0, 0.1f, 0.62f};
    g.sightHeight = 0.16f;
    // Matches the x of the Sight box, which hangs to the left of the tube; aiming shifts the
    // launcher right by the same amount.
    g.sightSide = -0.065f;
    g.hip = {0.21f, -0.22f, 0.36f};
    g.aimDistance = 0.3f;
    g.flash = {1, 0.62f, 0.25f, 1};
    return g;
}

GunLayout BuildSniperRifle(GameObject& gun) {
    Box(gun, "Receiver", {0, 0.045f, 0.05f}, {0.04f, 0.058f, 0.26f}, kMetal);
    Box(gun, "Forend", {0, 0.028f, 0.28f}, {0.05f, 0.05f, 0.24f}, kWood);
    Box(gun, "Stock", {0, 0.02f, -0.2f}, {0.045f, 0.095f, 0.25f}, kWood);
    Tube(gun, "Barrel", {0, 0.05f, 0.58f}, 0.018f, 0.42f, kMetal);
    // The scope on two rings.
    // Open tubes: aiming looks through the scope at the world.
    HollowTube(gun, "Scope", {0, 0.118f, 0.06f}, 0.02f, 0.26f, 0.004f, kMetal);
    HollowTube(gun, "ScopeBell", {0, 0.118f, 0.21f}, 0.024f, 0.07f, 0.006f, kMetal);
    HollowTube(gun, "ScopeEyepiece", {0, 0.118f, -0.085f}, 0.021f, 0.05f, 0.005f, kMetal);
    // A thin coloured rim at the front of the bell, not a pane: a solid disc here would block the
    // view through the scope.
    HollowTube(gun, "ScopeLens", {0, 0.118f, 0.246f}, 0.022f, 0.004f, 0.004f, kLens);
    Box(gun, "ScopeTurret", {0, 0.142f, 0.06f}, {0.02f, 0.02f, 0.02f}, kMetal);
    // The rings span the gap between the receiver's top at 0.074 and the scope's underside at
    // about 0.096.
    for (float z : {0.0f, 0.13f}) Box(gun, "ScopeRing", {0, 0.088f, z}, {0.016f, 0.03f, 0.016f}, kMetal);
    Box(gun, "BoltHandle", {0.035f, 0.045f, -0.03f}, {0.045f, 0.01f, 0.01f}, kMetal);
    Part(gun, "BoltKnob", arena::MeshKind::Sphere, {0.06f, 0.045f, -0.03f}, Vec3(0.02f), kMetal);
    PistolGrip(gun, kWood);
    GunLayout g;
    g.magazine = Box(gun, "Magazine", {0, -0.005f, 0.1f}, {0.03f, 0.05f, 0.075f}, kMetal);
    g.foreGrip = {0, 0.0f, 0.29f};
    g.muzzle = {0, 0.05f, 0.8f};
    // The height of the scope's axis, shared by all four hollow tubes; move them together with
    // this or aiming no longer looks down the middle.
    g.sightHeight = 0.118f;
    g.hip = {0.17f, -0.16f, 0.36f};
    g.aimDistance = 0.28f; // the scope small enough to see round
    g.flash = {1, 0.95f, 0.7f, 1};
    return g;
}

GunLayout BuildGrenadeLauncher(GameObject& gun) {
    Box(gun, "Frame", {0, 0.07f, 0.02f}, {0.042f, 0.05f, 0.2f}, kMetal);
    Tube(gun, "Barrel", {0, 0.065f, 0.3f}, 0.07f, 0.3f, kOlive);
    // A dark disc that stands for the hole. It begins where the barrel ends, at 0.3 + 0.15 = 0.45,
    // and sticks out 4 mm so that the barrel's end does not cover it.
    Tube(gun, "Bore", {0, 0.065f, 0.452f}, 0.05f, 0.004f, {0.03f, 0.03f, 0.03f, 1});
    Box(gun, "Stock", {0, 0.045f, -0.17f}, {0.036f, 0.065f, 0.18f}, kPolymer);
    Box(gun, "FrontGrip", {0, -0.01f, 0.27f}, {0.03f, 0.075f, 0.035f}, kPolymer, {-8, 0, 0});
    Box(gun, "SightLadder", {0, 0.115f, 0.1f}, {0.02f, 0.03f, 0.02f}, kMetal);
    PistolGrip(gun, kPolymer);
    GunLayout g;
    // The revolving drum of shells, swapped whole on a reload.
    g.magazine = Tube(gun, "Magazine", {0, 0.035f, 0.12f}, 0.13f, 0.12f, {0.24f, 0.27f, 0.2f, 1});
    g.foreGrip = {0, 0.025f, 0.27f};
    g.muzzle = {0, 0.065f, 0.47f};
    // Level with the top of the sight ladder: 0.115 + 0.015.
    g.sightHeight = 0.13f;
    g.hip = {0.17f, -0.17f, 0.38f};
    g.aimDistance = 0.26f;
    g.flash = {1, 0.7f, 0.32f, 1};
    return g;
}

// The right hand round the grip and the left on the fore-grip, each with
// its forearm reaching back past the bottom of the view.
void BuildHands(GameObject& root, const Vec3& foreGrip, GameObject*& offHand) {
    GameObject* right = Child(root, "HandR", Vec3(0));
    Box(*right, "Hand", {0.004f, -0.025f, -0.01f}, {0.052f, 0.08f, 0.095f}, kSkin, {-14, 0, 0});
    Box(*right, "Thumb", {-0.024f, 0.01f, 0.02f}, {0.016f, 0.018f, 0.05f}, kSkin);
    Limb(*right, "Forearm", {0.012f, -0.045f, -0.05f}, {0.1f, -0.22f, -0.34f}, 0.072f, kSleeve);
    // Placed at the fore-grip, with its parts relative to that point, so one set of hand shapes
    // fits every gun. It is kept apart from the gun's parts because the motion component receives
    // it as a separate object.
    GameObject* left = Child(root, "HandL", foreGrip);
    Box(*left, "Hand", {-0.004f, -0.018f, 0}, {0.056f, 0.05f, 0.09f}, kSkin);
    Box(*left, "Fingers", {0.026f, 0.0f, 0.005f}, {0.014f, 0.04f, 0.075f}, kSkin);
    Limb(*left, "Forearm", {-0.015f, -0.035f, -0.04f}, {-0.24f, -0.24f, -0.28f}, 0.07f, kSleeve);
    offHand = left;
}

// Bare hands: two fists ready in front of the chest.
void BuildFists(GameObject& root, GunLayout& g) {
    GameObject* right = Child(root, "HandR", Vec3(0));
    Box(*right, "Fist", Vec3(0), {0.075f, 0.08f, 0.09f}, kSkin, {0, -10, 0});
    Box(*right, "Knuckles", {0, 0.02f, 0.045f}, {0.07f, 0.03f, 0.02f}, kSkin, {0, -10, 0});
    Limb(*right, "Forearm", {0.01f, -0.03f, -0.04f}, {0.09f, -0.2f, -0.32f}, 0.075f, kSleeve);
    // With the hip offset of 0.16 to the right, -0.32 puts this fist at -0.16, so the pair is even
    // about the middle of the view. AddWeaponModel finds it by this name.
    GameObject* left = Child(root, "HandL", {-0.32f, 0.02f, 0.02f});
    Box(*left, "Fist", Vec3(0), {0.075f, 0.08f, 0.09f}, kSkin, {0, 10, 0});
    Box(*left, "Knuckles", {0, 0.02f, 0.045f}, {0.07f, 0.03f, 0.02f}, kSkin, {0, 10, 0});
    Limb(*left, "Forearm", {-0.01f, -0.03f, -0.04f}, {-0.09f, -0.2f, -0.32f}, 0.075f, kSleeve);
    g.muzzle = {0, 0, 0.06f};
    g.hip = {0.16f, -0.2f, 0.42f};
    g.aimDistance = 0.38f;
    // The negative height becomes +0.03 in the aiming pose, against -0.2 at rest.
    g.sightHeight = -0.03f; // aiming draws the fists up a little
}

// The muzzle and its flash; bare hands (withFire false) get the muzzle alone,
// with a MuzzleFlash that shows nothing.
void BuildMuzzle(GameObject& root, const GunLayout& g, bool withFire, GameObject*& muzzle) {
    const FirstPersonTuning& k = TemplateTuning::Get().firstPerson;
    muzzle = Child(root, "Muzzle", g.muzzle);
    MuzzleFlash::Settings flash;
    flash.flashParticles = k.flashParticles;
    // The view's flash has no light, and none is passed to Configure below.
    flash.lightDuration = 0;
    if (!withFire) {
        muzzle->AddComponent<MuzzleFlash>()->Configure(flash, nullptr, nullptr, nullptr);
        return;
    }
    arena::ParticleSettings fire;
    // At 12 particles a shot, for example, there is room for 36, so three bursts can be alive at
    // once.
    fire.maxParticles = k.flashParticles * 3; // room for shots close together
    fire.looping = false;
    // Together with the zero emission rate this keeps the system quiet until a burst is asked for;
    // it must not flash when the weapon is drawn.
    fire.playOnEnable = false;
    fire.emissionRate = 0;
    fire.localSpace = true; // the flash stays on the muzzle as the gun moves
    fire.lifetimeMin = k.flashLifetime * 0.6f;
    fire.lifetimeMax = k.flashLifetime;
    fire.speedMin = 0.2f;
    fire.speedMax = 1.2f;
    fire.spreadAngle = 25;
    fire.startSizeMin = k.flashSize * 0.5f;
    fire.startSizeMax = k.flashSize;
    fire.endSizeFactor = 1.6f;
    fire.startColor = g.flash;
    // Green drops to 45% and blue almost to nothing while alpha fades out, so the flash reddens as
    // it dies: the rifle's green goes from 0.85 to about 0.38.
    fire.endColor = {g.flash.r, g.flash.g * 0.45f, 0.05f, 0};
    fire.additive = true;
    auto* particles = muzzle->AddComponent<arena::ParticleSystem>(fire);
    muzzle->AddComponent<MuzzleFlash>()->Configure(flash, particles, nullptr, nullptr);
}

} // namespace

// Returns the muzzle object, for guns and bare hands alike. Slots 1 to 4 are guns and any other
// number gives the fists, whose magazine stays null.
GameObject* AddWeaponModel(GameObject& weaponObject, int slot) {
    GameObject* root = Child(weaponObject, "ViewModel", Vec3(0));
    GameObject* parts = Child(*root, "Gun", Vec3(0));
    // Must agree with the cases below: a slot added to the switch alone would get a gun without
    // hands or flash.
    const bool gun = slot >= 1 && slot <= 4;
    GunLayout g;
    GameObject* offHand = nullptr;
    switch (slot) {
    case 1: g = BuildRifle(*parts); break;
    case 2: g = BuildRocketLauncher(*parts); break;
    case 3: g = BuildSniperRifle(*parts); break;
    case 4: g = BuildGrenadeLauncher(*parts); break;
    default: BuildFists(*root, g); break;
    }
    // Guns get their hands only now, since the fore-grip comes from the layout. BuildFists has
    // already made its own and does not return the left one, so it is looked up by name.
    if (gun) BuildHands(*root, g.foreGrip, offHand);
    else offHand = root->GetTransform().Find("HandL")->Owner();
    GameObject* muzzle = nullptr;
    BuildMuzzle(*root, g, gun, muzzle);

    WeaponViewMotion::Places places;
    places.hip = g.hip;
    // The grip's position in the eye's space that brings the sight onto the view's axis, so the
    // sight's offsets are negated. The rifle gives {0, -0.112, 0.34}; the rocket launcher, with
    // its sight on the left, gives {0.065, -0.16, 0.3}.
    places.aim = {-g.sightSide, -g.sightHeight, g.aimDistance};
    places.punch = !gun;
    root->AddComponent<WeaponViewMotion>()->Configure(places, offHand, g.magazine);
    // Runs last so that the hands, gun parts and muzzle are all included; a part added after this
    // line would keep its own layer.
    root->SetLayerRecursive(Layers::FirstPerson);
    return muzzle;
}

arena::Camera* AddArmsCamera(GameObject& worldCamera) {
    const FirstPersonTuning& k = TemplateTuning::Get().firstPerson;
    // Add the world camera to the object first: its depth and culling mask are read once, here.
    // Without one the arms camera still works, at depth 1.
    arena::Camera* world = worldCamera.GetComponent<arena::Camera>();
    GameObject* go = Child(worldCamera, "ArmsCamera", Vec3(0));
    go->SetLayer(Layers::FirstPerson);
    auto* arms = go->AddComponent<arena::Camera>();
    arms->SetDepth((world ? world->Depth() : 0) + 1);
    // Keeps the world's picture but drops its depth, so a wall closer than the gun does not cut
    // into it.
    arms->SetClear(arena::CameraClear::DepthOnly);
    arms->SetCullingMask(arena::LayerBit(Layers::FirstPerson));
    arms->SetFieldOfView(k.fieldOfView);
    arms->SetClipPlanes(k.nearPlane, k.farPlane);
    // Takes the weapon out of the world camera's view, or it would be drawn twice. Setting that
    // camera's whole mask later would bring it back.
    if (world) world->SetCullingMask(world->CullingMask() & ~arena::LayerBit(Layers::FirstPerson));
    return arms;
}

} // namespace Content
