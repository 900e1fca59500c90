// "Prefabs/Players/Human":
//   Human (tag "Human"): CharacterController, AudioSource (death sound), Human
//     Body: Animator, Outline
//       Pelvis, Chest, Head, ArmL, ArmR, LegL, LegR: the ragdoll parts, each a
//         kinematic Rigidbody and a collider (tag "Blood"), both disabled
//         while the human lives, and its mesh on a child
//       Hand: the four weapons (WeaponTemplates)
//     Nickname: turned toward the camera every frame
//       Text: TextLabel3D, half a turn about Y so it reads the right way round
//     Jetpack (hidden): its model and two flame nozzles (particle systems)
// The body's proportions follow the controller's height; the ragdoll parts
// leave small gaps between them, so that they do not push each other apart
// when they become loose bodies.
#include "content/HumanTemplate.h"

#include <memory>
#include <vector>

#include "ai/Human.h"
#include "ai/HumanPose.h"
#include "match/Layers.h"
#include "match/SoundCategories.h"
#include "content/TemplateParts.h"
#include "content/TemplateTuning.h"
#include "content/WeaponTemplates.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextLabel3D.h"

namespace Content {

namespace {

// Parameters and layers the human's code drives: "MoveSpeed", "WeaponType",
// the triggers "Aim", "Fire", "JumpStart", "JumpEnd", and the weapon layer 1.
std::shared_ptr<const arena::AnimatorController> HumanAnimator() {
    static std::shared_ptr<const arena::AnimatorController> shared = [] {
        using arena::ConditionMode;
        auto c = std::make_shared<arena::AnimatorController>("Human");
        c->AddParameter("MoveSpeed", arena::ParameterKind::Float, 0);
        c->AddParameter("WeaponType", arena::ParameterKind::Int, -1);
        c->AddParameter("Aim", arena::ParameterKind::Trigger);
        c->AddParameter("Fire", arena::ParameterKind::Trigger);
        c->AddParameter("JumpStart", arena::ParameterKind::Trigger);
        c->AddParameter("JumpEnd", arena::ParameterKind::Trigger);

        const int base = c->AddLayer("Base", 1);
        c->AddState(base, {"Idle", 1.2f, true});
        c->AddState(base, {"Run", 0.7f, true, 1, "MoveSpeed"});
        c->AddState(base, {"Fly", 1.0f, true});
        c->AddState(base, {"Land", 0.3f, false});
        c->AddTransition(base, {"Idle", "Run", {{"MoveSpeed", ConditionMode::Greater, 0.1f}}, 0.15f});
        c->AddTransition(base, {"Run", "Idle", {{"MoveSpeed", ConditionMode::Less, 0.1f}}, 0.2f});
        c->AddTransition(base, {std::string(arena::AnimatorController::kAnyState), "Fly", {{"JumpStart", ConditionMode::If, 0}}, 0.2f});
        c->AddTransition(base, {"Fly", "Land", {{"JumpEnd", ConditionMode::If, 0}}, 0.1f});
        c->AddTransition(base, {"Land", "Idle", {}, 0.15f, true, true, 1});

        const int weapon = c->AddLayer("Weapon", 0);
        c->AddState(weapon, {"Unarmed", 1, true});
        c->AddState(weapon, {"Hold", 1, true});
        c->AddState(weapon, {"Aim", 0.8f, true});
        c->AddState(weapon, {"Fire", 0.3f, false});
        c->AddTransition(weapon, {"Unarmed", "Hold", {{"WeaponType", ConditionMode::Greater, -1}}, 0.2f});
        c->AddTransition(weapon, {std::string(arena::AnimatorController::kAnyState), "Unarmed",
                                  {{"WeaponType", ConditionMode::Equals, -1}}, 0.2f});
        c->AddTransition(weapon, {"Hold", "Aim", {{"Aim", ConditionMode::If, 0}}, 0.1f});
        c->AddTransition(weapon, {"Aim", "Fire", {{"Fire", ConditionMode::If, 0}}, 0.05f});
        c->AddTransition(weapon, {"Fire", "Hold", {}, 0.1f, true, true, 1});
        return std::shared_ptr<const arena::AnimatorController>(std::move(c));
    }();
    return shared;
}

struct PartSpec {
    const char* name;
    bool sphere;
    arena::Vec3 centre; // fractions of the height
    arena::Vec3 size;   // fractions of the height (sphere: x = diameter)
};

constexpr PartSpec kParts[] = {
    {"Pelvis", false, {0, 0.53f, 0}, {0.19f, 0.10f, 0.11f}},
    {"Chest", false, {0, 0.73f, 0}, {0.22f, 0.25f, 0.12f}},
    {"Head", true, {0, 0.935f, 0}, {0.13f, 0.13f, 0.13f}},
    {"ArmL", false, {-0.1525f, 0.70f, 0}, {0.055f, 0.30f, 0.055f}},
    {"ArmR", false, {0.1525f, 0.70f, 0}, {0.055f, 0.30f, 0.055f}},
    {"LegL", false, {-0.05f, 0.24f, 0}, {0.075f, 0.45f, 0.075f}},
    {"LegR", false, {0.05f, 0.24f, 0}, {0.075f, 0.45f, 0.075f}},
};

std::vector<arena::MeshRenderer*> BuildRagdoll(arena::GameObject& body, float height, const GearTuning::Body& t) {
    std::vector<arena::MeshRenderer*> skin;
    for (const PartSpec& spec : kParts) {
        arena::GameObject* part = Child(body, spec.name, spec.centre * height);
        part->SetTag("Blood"); // a loose body part splashes when shot
        auto* rb = part->AddComponent<arena::Rigidbody>();
        rb->SetMass(t.ragdollPartMass);
        rb->SetDrag(t.ragdollDrag);
        rb->SetAngularDrag(t.ragdollAngularDrag);
        rb->SetIsKinematic(true);
        rb->SetEnabled(false); // out of the physics world while the human lives
        const arena::Vec3 size = spec.size * height;
        arena::Collider* collider = nullptr;
        if (spec.sphere) {
            auto* s = part->AddComponent<arena::SphereCollider>();
            s->SetRadius(size.x * 0.5f);
            collider = s;
        } else {
            auto* b = part->AddComponent<arena::BoxCollider>();
            b->SetSize(size);
            collider = b;
        }
        collider->SetEnabled(false); // kept out of the world while the human lives
        arena::GameObject* mesh = Child(*part, "Mesh", arena::Vec3(0));
        mesh->GetTransform().SetLocalScale(size);
        skin.push_back(mesh->AddComponent<arena::MeshRenderer>(spec.sphere ? arena::MeshKind::Sphere : arena::MeshKind::Box,
                                                               arena::Material{}));
    }
    return skin;
}

arena::GameObject* BuildJetpack(arena::GameObject& root, float height, const GearTuning::Body& t) {
    arena::GameObject* jetpack = Child(root, "Jetpack", {0, 0.72f * height, -0.12f * height});
    arena::GameObject* model = Child(*jetpack, "Model", arena::Vec3(0));
    model->GetTransform().SetLocalScale({0.3f, 0.4f, 0.14f});
    model->AddComponent<arena::MeshRenderer>(arena::MeshKind::Box, Coloured({0.55f, 0.57f, 0.6f, 1}));
    arena::ParticleSettings flame;
    flame.maxParticles = 64;
    flame.looping = true;
    flame.playOnEnable = false;
    flame.emissionRate = t.jetpackFlameRate;
    flame.lifetimeMin = t.jetpackFlameLifetime * 0.6f;
    flame.lifetimeMax = t.jetpackFlameLifetime;
    flame.speedMin = t.jetpackFlameSpeed * 0.7f;
    flame.speedMax = t.jetpackFlameSpeed;
    flame.spreadAngle = 12;
    flame.startSizeMin = 0.12f;
    flame.startSizeMax = 0.18f;
    flame.endSizeFactor = 0.2f;
    flame.startColor = {1, 0.75f, 0.25f, 1};
    flame.endColor = {1, 0.2f, 0.05f, 0};
    flame.additive = true;
    for (float x : {-0.09f, 0.09f}) {
        arena::GameObject* nozzle = Child(*jetpack, x < 0 ? "FlameL" : "FlameR", {x, -0.22f, 0});
        nozzle->GetTransform().SetLocalEulerAngles({90, 0, 0}); // forward axis points down
        nozzle->AddComponent<arena::ParticleSystem>(flame);
    }
    jetpack->SetActive(false);
    return jetpack;
}

} // namespace

void BuildHumanTemplate(arena::GameObject& root) {
    const auto& t = TemplateTuning::Get().human;
    const GearTuning::Body& body = TemplateTuning::Get().gear.body;
    root.SetTag("Human");
    root.SetLayer(Layers::Human);
    AddCapsuleController(root, t.radius, t.height, t.stepOffset, t.slopeLimit);

    auto* voice = root.AddComponent<arena::AudioSource>();
    voice->SetSpatialBlend(1);
    voice->SetMaxDistance(body.deathSoundMaxDistance);
    voice->SetCategory(SoundCategories::Effects);
    AddFootsteps(root, true);

    arena::GameObject* bodyObject = Child(root, "Body", arena::Vec3(0));
    auto* animator = bodyObject->AddComponent<arena::Animator>(HumanAnimator());
    auto* outline = bodyObject->AddComponent<arena::Outline>();
    outline->SetOutlineColor(body.outlineColor);
    outline->SetWidth(body.outlineWidth);
    outline->SetPixelWidth(body.outlinePixelWidth);
    outline->SetGrow(body.outlineGrow);
    outline->SetMode(arena::OutlineMode::ThroughWalls);
    outline->SetEnabled(false);
    std::vector<arena::MeshRenderer*> skin = BuildRagdoll(*bodyObject, t.height, body);

    // The limbs swing with the animator's state (the parts' mesh children turn).
    auto limbMesh = [&](const char* part) { return bodyObject->GetTransform().Find(part)->Find("Mesh")->Owner(); };
    auto limbLength = [&](int index) { return kParts[index].size.y * t.height; };
    bodyObject->AddComponent<HumanPose>()->Configure(
        animator, {limbMesh("ArmL"), limbMesh("ArmR"), limbMesh("LegL"), limbMesh("LegR")},
        {limbLength(3), limbLength(4), limbLength(5), limbLength(6)});

    arena::GameObject* hand = Child(*bodyObject, "Hand", {0.1525f * t.height, 0.72f * t.height, 0.06f * t.height});
    BuildHumanWeapons(*hand);

    arena::GameObject* nickname = Child(root, "Nickname", {0, t.nicknameHeight, 0});
    arena::GameObject* text = Child(*nickname, "Text", arena::Vec3(0));
    text->GetTransform().SetLocalEulerAngles({0, 180, 0});
    auto* label = text->AddComponent<arena::TextLabel3D>();
    label->SetFacing(arena::Billboard::None);
    label->SetHeight(body.nicknameTextHeight);
    label->SetMaxDistance(body.nicknameMaxDistance);

    arena::GameObject* jetpack = BuildJetpack(root, t.height, body);
    root.AddComponent<Human>()->Configure(jetpack, nickname, std::move(skin));
}

} // namespace Content
