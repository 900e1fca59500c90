/*
 * Hooks Saves::Save() to the application's life cycle. Saves::LoadFromStore() calls Create() once
 * the values are in memory, so the callbacks here have loaded state to write.
 */
#include "save/GameStatusHelper.h"

#include "platform/core/Engine.h"
#include "save/Saves.h"

namespace Orvik {

void GameStatusHelper::Create() {
    if (_created) return;
    arena::Engine* engine = arena::Engine::TryCurrent();
    if (!engine) return; // no scene yet: the next call makes it
    arena::Scene& scene = engine->GetScene();
    arena::GameObject* go = scene.CreateObject(OBJECT_NAME);
    go->AddComponent<GameStatusHelper>();
    scene.DontDestroyOnLoad(go);
    _created = true;
}

void GameStatusHelper::OnApplicationQuit() { Saves::Save(); }

void GameStatusHelper::OnApplicationPause(bool paused) {
    // Only the change to paused writes; the call on resuming does nothing.
    if (paused) Saves::Save();
}

void GameStatusHelper::OnApplicationFocus(bool focused) {
    if (!focused) Saves::Save();
}

void GameStatusHelper::OnDestroyed() { Saves::Save(); }

} // namespace Orvik
