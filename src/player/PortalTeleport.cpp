/*
 * Runs a scene change as one sequence: fade the panel in, keep the portal alive, load, fade out,
 * then remove the portal. _loadsRunning counts the overlapping sequences, so that only the last to
 * finish cleans up.
 */
#include "player/PortalTeleport.h"

#include <algorithm>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

void PortalTeleport::Configure(const Fields& fields) {
    _displayName = fields.displayName;
    _sceneToLoad = fields.sceneToLoad;
    _loadingScreen = fields.loadingScreen;
    _canvasGroup = fields.canvasGroup;
    _sceneText = fields.sceneText;
    // A negative duration becomes 0, which makes the fade loop run zero times and sets the target
    // opacity at once.
    _fadeDuration = std::max(0.0f, fields.fadeDuration);
}

void PortalTeleport::OnFirstFrame() {
    if (arena::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(0);
}

// Switching off stops the loads' sequences.
void PortalTeleport::OnDisabled() { _loadsRunning = 0; }

void PortalTeleport::OnTriggerContact(arena::Collider& other) {
    if (other.Owner()->CompareTag("Player")) StartSequence(LoadScene());
}

arena::Sequence PortalTeleport::LoadScene() {
    ++_loadsRunning;
    if (arena::GameObject* screen = _loadingScreen.Get()) screen->SetActive(true);
    if (arena::Text* text = _sceneText.Get()) text->SetText(_displayName);
    co_await FadeLoadingScreen(1, _fadeDuration);

    // Must come before the load starts: this sequence belongs to the portal and would end with it
    // when the old scene goes.
    KeepThroughLoad();
    // The local keeps the load alive; the condition reads it through a plain
    // pointer (a shared_ptr copied into an awaited lambda is freed twice by g++ 12).
    const std::shared_ptr<const arena::SceneLoad> load = GetScene().LoadSceneAsync(_sceneToLoad);
    const arena::SceneLoad* pending = load.get();
    // A null load ends the wait at once, and the panel fades out again.
    co_await arena::WaitWhile([pending] { return pending && !pending->IsDone(); });

    co_await FadeLoadingScreen(0, _fadeDuration);
    // With two loads running, the first to finish takes the count from 2 to 1 and stops here; the
    // second reaches 0 and goes on.
    if (--_loadsRunning > 0) co_return; // the last load switches the portal off
    Owner()->SetActive(false);
    if (_keptThroughLoad) GetScene().Destroy(Owner());
}

arena::Sequence PortalTeleport::FadeLoadingScreen(float targetValue, float duration) {
    arena::CanvasGroup* group = _canvasGroup.Get();
    const float start = group ? group->Alpha() : 0;
    float t = 0;
    while (t < duration) {
        if (arena::CanvasGroup* g = _canvasGroup.Get()) g->SetAlpha(start + std::clamp(t / duration, 0.0f, 1.0f) * (targetValue - start));
        t += arena::Time::DeltaTime();
        co_await arena::NextFrame();
    }
    // The loop ends without having drawn the end value, so it is set exactly here.
    if (arena::CanvasGroup* g = _canvasGroup.Get()) g->SetAlpha(targetValue);
}

void PortalTeleport::KeepThroughLoad() {
    arena::Scene& scene = GetScene();
    arena::Transform& self = Owner()->GetTransform();
    if (self.Parent()) self.SetParent(nullptr, true);
    scene.DontDestroyOnLoad(Owner());
    // A panel under the portal is kept along with it; only one placed elsewhere needs keeping
    // separately.
    if (arena::GameObject* screen = _loadingScreen.Get(); screen && !screen->GetTransform().IsChildOf(&self))
        scene.DontDestroyOnLoad(screen);
    _keptThroughLoad = true;
}
