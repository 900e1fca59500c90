// Object templates of the combatants: "Prefabs/Players/Nextbot",
// "Prefabs/Players/Human", "Prefabs/Players/Player_Human" and
// "Prefabs/Players/Player_Nextbot".
#include "content/CombatantTemplates.h"

#include <memory>
#include <string>

#include "ai/Human.h"
#include "ai/Nextbot.h"
#include "ai/NextbotDetection.h"
#include "content/TemplateParts.h"
#include "content/EffectTemplates.h"
#include "content/HumanTemplate.h"
#include "content/PlayerTemplate.h"
#include "content/ImpactEffects.h"
#include "content/ProjectileTemplates.h"
#include "content/TemplateTuning.h"
#include "match/Layers.h"
#include "match/SoundCategories.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/audio/AudioListener.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/PictureRenderer.h"
#include "player/Character.h"
#include "player/Player.h"

namespace Content {

namespace {

// The nextbot's animation: "Idle" and a short "Hit" that the trigger "Hit"
// plays from anywhere (again from its start on every hit).
std::shared_ptr<const arena::AnimatorController> NextbotAnimator(float hitLength) {
    auto c = std::make_shared<arena::AnimatorController>("Nextbot");
    c->AddParameter("Hit", arena::ParameterKind::Trigger);
    const int base = c->AddLayer("Base");
    c->AddState(base, {.name = "Idle", .length = 1, .loop = true});
    c->AddState(base, {.name = "Hit", .length = hitLength});
    c->AddTransition(base, {.from = std::string(arena::AnimatorController::kAnyState), .to = "Hit",
                            .conditions = {{.parameter = "Hit"}}, .canTransitionToSelf = true});
    c->AddTransition(base, {.from = "Hit", .to = "Idle", .hasExitTime = true, .exitTime = 1});
    return c;
}

void BuildNextbot(arena::GameObject& root) {
    const auto& t = TemplateTuning::Get().nextbot;
    root.SetTag("Nextbot");
    root.SetLayer(Layers::Nextbot);

    auto* agent = root.AddComponent<arena::NavMeshAgent>();
    agent->SetAcceleration(t.agentAcceleration);
    agent->SetAngularSpeed(t.agentAngularSpeed);
    agent->SetUpdateRotation(false); // the picture faces the camera instead

    // The looping voice; the clip comes from the nextbot's preset (Nextbot::Set).
    auto* audio = root.AddComponent<arena::AudioSource>();
    audio->SetLoop(true);
    audio->SetVolume(t.audioVolume);
    audio->SetSpatialBlend(1);
    audio->SetMaxDistance(t.audioMaxDistance);
    audio->SetCategory(SoundCategories::Nextbots);

    // One controller, shared read-only by every nextbot.
    static const std::shared_ptr<const arena::AnimatorController> animation = NextbotAnimator(t.hitStateLength);
    root.AddComponent<arena::Animator>(animation);

    // Body: what shots, the enemy search and the player's touch test find.
    arena::GameObject* body = Child(root, "Body", arena::Vec3(0));
    body->SetTag("Nextbot");
    body->SetLayer(Layers::Nextbot);
    auto* capsule = body->AddComponent<arena::CapsuleCollider>();
    capsule->SetRadius(t.bodyRadius);
    capsule->SetHeight(t.bodyHeight);
    capsule->SetCenter({0, t.bodyHeight * 0.5f, 0});

    // Detection volume: whoever enters becomes the target.
    arena::GameObject* detection = Child(root, "Detection", arena::Vec3(0));
    detection->SetTag("NextbotDetection");
    detection->SetLayer(Layers::Detection);
    auto* sphere = detection->AddComponent<arena::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(t.detectionRadius);
    sphere->SetCenter({0, t.bodyHeight * 0.5f, 0});
    detection->AddComponent<NextbotDetection>();

    // The face: turned to the camera by the Nextbot, lifted by its hop.
    arena::GameObject* preview = Child(root, "Preview", {0, t.pictureHeight, 0});
    auto* picture = preview->AddComponent<arena::PictureRenderer>();
    picture->SetSize({t.pictureSize, t.pictureSize});
    picture->SetFacing(arena::Billboard::None);
    root.AddComponent<Nextbot>()->Configure(preview, picture);
}

// The human's tree lives in HumanTemplate.cpp (body, ragdoll, weapons, jetpack).
void BuildHuman(arena::GameObject& root) { BuildHumanTemplate(root); }

void BuildPlayer(arena::GameObject& root, Configuration::PlayerType side) { BuildPlayerTemplate(root, side); }

} // namespace

void RegisterCombatantTemplates() {
    arena::Resources::RegisterTemplate("Prefabs/Players/Nextbot", BuildNextbot);
    RegisterEffectTemplates(); // the nextbot's death effect
    RegisterProjectileTemplates(); // what the human's weapons fire
    RegisterImpactEffects();       // what the projectiles leave
    arena::Resources::RegisterTemplate("Prefabs/Players/Human", BuildHuman);
    arena::Resources::RegisterTemplate("Prefabs/Players/Player_Human",
                                       [](arena::GameObject& root) { BuildPlayer(root, Configuration::PlayerType::Human); });
    arena::Resources::RegisterTemplate("Prefabs/Players/Player_Nextbot",
                                       [](arena::GameObject& root) { BuildPlayer(root, Configuration::PlayerType::Nextbot); });
}

} // namespace Content
