#pragma once
// A trigger volume that takes the local player to another scene: when a
// collider tagged "Player" walks in, the loading panel fades in over the
// screen with the destination's name, the scene is replaced by the named one
// (loaded over the next frames), the panel fades out again and the portal
// switches itself off. Nothing else refers to it; a scene places one with a
// trigger collider on the same object.
//
//   auto* portal = go->AddComponent<PortalTeleport>();
//   portal->Configure({"Main menu", "Main", panel, panelGroup, panelText, 1.0f});
//
// Every contact starts a load of its own, a second one during a load too
// (the scene is then replaced twice); each fade runs on from the panel's
// opacity at its start.
//
// The load replaces the scene the portal stands in, so before it starts the
// portal keeps its own object through the load (moved to a scene root when it
// is not one) and with it the panel under it; a panel placed elsewhere has its
// root kept. Once the last running load has faded out the portal switches
// itself off and, having outlived its scene, is destroyed.
//
// Limitations: the loading screen is not made active again by a fade to 0
// (it stays shown, transparent); the destination must be a registered scene,
// otherwise the panel fades out again and nothing is loaded.
#include <string>

#include "platform/base/Ref.h"
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace arena {
class CanvasGroup;
class GameObject;
class Text;
} // namespace arena

class PortalTeleport : public arena::Component {
public:
    // Scene data.
    struct Fields {
        std::string displayName;           // shown on the loading panel
        std::string sceneToLoad;           // a registered scene name
        arena::GameObject* loadingScreen = nullptr;
        arena::CanvasGroup* canvasGroup = nullptr; // fades the panel
        arena::Text* sceneText = nullptr;  // shows displayName
        float fadeDuration = 1;            // seconds per fade, >= 0
    };
    void Configure(const Fields& fields);

    const std::string& SceneToLoad() const { return _sceneToLoad; }
    // Loads started and not yet faded out.
    int LoadsRunning() const { return _loadsRunning; }

    void OnFirstFrame() override;
    void OnDisabled() override;
    void OnTriggerContact(arena::Collider& other) override;

private:
    arena::Sequence LoadScene();
    arena::Sequence FadeLoadingScreen(float targetValue, float duration);
    void KeepThroughLoad();

    std::string _displayName;
    std::string _sceneToLoad;
    arena::Ref<arena::GameObject> _loadingScreen;
    arena::Ref<arena::CanvasGroup> _canvasGroup;
    arena::Ref<arena::Text> _sceneText;
    float _fadeDuration = 1;
    int _loadsRunning = 0;
    bool _keptThroughLoad = false;
};
