#include "content/StartupScene.h"

#include "analytics/AM_Analytics.h"
#include "analytics/FB_Analytics.h"
#include "analytics/GA_Analytics.h"
#include "content/InterfaceScreens.h"
#include "match/Interface.h"
#include "match/Map.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/audio/AudioSource.h"
#include "content/TemplateTuning.h"
#include "ui/InterfaceClicks.h"
#include "platform/render/ScreenTint.h"
#include "player/ScreenEffects.h"
#include "ui/Settings.h"
#include "ui/Sounds.h"

namespace Content {

void BuildInterfaceHub(arena::Scene& scene) {
    arena::GameObject* hub = scene.CreateObject("Interface");
    Interface* ui = hub->AddComponent<Interface>();
    ui->SetWindows(BuildWindows(hub));
}

void BuildSceneServices(arena::Scene& scene) {
    // PlayerJoystick and LookZone come with the game window's touch controls.

    arena::GameObject* effects = scene.CreateObject("ScreenEffects");
    effects->AddComponent<ScreenEffects>()->Configure(effects->AddComponent<arena::ScreenTint>());

    scene.CreateObject("Settings")->AddComponent<Settings>();

    arena::GameObject* sounds = scene.CreateObject("Sounds");
    sounds->AddComponent<arena::AudioSource>()->SetSpatialBlend(0);
    sounds->AddComponent<Orvik::Sounds>()->Configure({
        {Orvik::Sounds::SoundType::PlayerDead, {"Sounds/Players/PlayerDead"}},
        {Orvik::Sounds::SoundType::HumanDead, {"Sounds/Players/HumanDead_1", "Sounds/Players/HumanDead_2", "Sounds/Players/HumanDead_3"}},
    });

    const SoundTuning& sound = TemplateTuning::Get().sound;
    scene.CreateObject("InterfaceClicks")->AddComponent<InterfaceClicks>("Sounds/Interface/Click", sound.clickVolume);
}

void BuildStartupScene(arena::Scene& scene) {
    BuildInterfaceHub(scene);
    arena::GameObject* mapHolder = scene.CreateObject("Map");
    Map* map = mapHolder->AddComponent<Map>();
    map->SetLobbyObject(BuildLobby(mapHolder));
    BuildSceneServices(scene);

    // The analytics adapters; they send through AnalyticsServices when the
    // run has them. Made once per run and kept when the scene is loaded again
    // (back from the practice range), so the game starts only once.
    if (scene.FindFirstObjectOfType<AM_Analytics>()) return;
    arena::GameObject* analytics = scene.CreateObject("Analytics");
    analytics->AddComponent<AM_Analytics>();
    analytics->AddComponent<GA_Analytics>();
    analytics->AddComponent<FB_Analytics>();
    scene.DontDestroyOnLoad(analytics);
}

} // namespace Content
