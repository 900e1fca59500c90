/*
 * Wires the game to the engine at start-up, in two independent parts. One part registers the
 * configuration loader, the object templates and the scenes, handing over builder functions under
 * names rather than finished objects. The other adds the engine systems and sets up physics layers
 * and sound from the template tuning. Both ways of choosing the sound output end in the same
 * function, so a new system has to be added in one place.
 */
#include "content/Content.h"

#include "config/Configuration.h"
#include "content/CombatantTemplates.h"
#include "content/InterfaceScreens.h"
#include "content/MapTemplates.h"
#include "content/PracticeRangeScene.h"
#include "content/StartupScene.h"
#include "content/TemplateTuning.h"
#include "match/Layers.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/audio/AudioSystem.h"
#include "platform/nav/NavWorld.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/TextureCache.h"
#include "ui/CustomNextbots.h"

namespace Content {

void RegisterAll() {
    Configuration::RegisterLoader();
    // Faces and icons share the picture atlas: a round's pictures are one draw call.
    arena::TextureCache::SetAtlasFolders({"Textures/Nextbots/", "Textures/Interface/", CustomNextbots::kResourceFolder});
    // Also registers the effect, projectile and impact templates, so those need no call of their
    // own here.
    RegisterCombatantTemplates();
    RegisterLootTemplates();
    RegisterMapTemplates();
    RegisterInterfaceTemplates();
    arena::Scene::RegisterScene(kStartupScene, BuildStartupScene);
    arena::Scene::RegisterScene(kPracticeRangeScene, BuildPracticeRangeScene);
}

} // namespace Content

namespace Content {

void AddEngineSystems(arena::Engine& engine, bool withSound) {
    // The enum argument picks the other overload, so this call does not recurse.
    AddEngineSystems(engine, withSound ? arena::AudioOutput::Device : arena::AudioOutput::Silent);
}

void AddEngineSystems(arena::Engine& engine, arena::AudioOutput output) {
    Layers::Configure(engine.AddSystem<arena::PhysicsWorld>());
    engine.AddSystem<arena::NavWorld>();
    engine.AddSystem<arena::TweenService>();
    engine.AddSystem<arena::UiEventSystem>(); // the interface's pointer events: buttons, touch areas
    const SoundTuning& sound = TemplateTuning::Get().sound;
    arena::AudioOptions audio;
    audio.Output = output;
    // The level's boxes and props (the default layer) muffle what is behind them.
    audio.OcclusionMask = arena::LayerBit(Layers::Default);
    audio.OcclusionInterval = sound.occlusionInterval;
    audio.OccludedGain = sound.occludedGain;
    audio.OccludedGainHF = sound.occludedGainHF;
    engine.AddSystem<arena::AudioSystem>(audio);
    // The category number is the index, so the tuning must hold a volume for each category below
    // Count.
    for (int c = 0; c < SoundCategories::Count; ++c) arena::AudioListener::SetCategoryVolume(c, sound.categoryVolumes[c]);
}

} // namespace Content
