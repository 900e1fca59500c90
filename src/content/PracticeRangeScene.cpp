#include "content/PracticeRangeScene.h"

#include "content/Content.h"
#include "content/MapTemplates.h"
#include "content/StartupScene.h"
#include "content/UiBuild.h"
#include "content/maps/MapLayout.h"
#include "match/Layers.h"
#include "match/PracticeRange.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "player/PortalTeleport.h"

namespace Content {

namespace {

constexpr const char* kLayout = "PracticeRange";
// Drawn over every other canvas while a load runs.
constexpr int kLoadingScreenOrder = 1000;
// Seconds of each fade of the portal's panel.
constexpr float kPortalFade = 1.0f;
constexpr arena::Color kGateColor{0.35f, 0.85f, 1.0f, 1};

// Puts the fog and light the range found back when the range goes, so the
// menu's stage looks as before the visit.
class RestoreLookOnLeave : public arena::Component {
public:
    explicit RestoreLookOnLeave(const arena::RenderSettings& saved) : _saved(saved) {}
    void OnDestroyed() override { arena::RenderSettings::Current() = _saved; }

private:
    arena::RenderSettings _saved;
};

// The portal back to the menu: a trigger box with a glowing sheet where the
// layout's frame stands, and the loading panel, a canvas of its own under it.
void BuildPortal(arena::Scene& scene, const Maps::MapTriggerBox& box) {
    arena::GameObject* portal = scene.CreateObject("Portal");
    portal->SetLayer(Layers::Pickup);
    portal->GetTransform().SetPosition(box.center);
    auto* trigger = portal->AddComponent<arena::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize(box.halfExtents * 2.0f);

    arena::GameObject* gate = scene.CreateObject("Gate", &portal->GetTransform());
    gate->GetTransform().SetLocalScale({box.halfExtents.x * 2, box.halfExtents.y * 2, 0.05f});
    arena::Material glow;
    glow.color = kGateColor;
    gate->AddComponent<arena::MeshRenderer>(arena::MeshKind::Box, glow);

    arena::GameObject* screen = Ui::Panel(portal, "LoadingScreen", Ui::Stretch(), false);
    auto* canvas = screen->AddComponent<arena::Canvas>();
    canvas->SetScaleMode(arena::CanvasScaleMode::ScaleWithScreenSize);
    canvas->SetSortOrder(kLoadingScreenOrder);
    auto* group = screen->AddComponent<arena::CanvasGroup>();
    Ui::ImageWidget(screen, "Back", Ui::Stretch(), arena::Color{0.03f, 0.03f, 0.05f, 1});
    arena::Text* text = Ui::Label(screen, "SceneText", Ui::At({0.5f, 0.5f}, {0, 0}, {1400, 120}), "", 84, arena::Color{1, 1, 1, 1});

    portal->AddComponent<PortalTeleport>()->Configure({"Menu", kStartupScene, screen, group, text, kPortalFade});
}

} // namespace

void BuildPracticeRangeScene(arena::Scene& scene) {
    const Maps::MapLayout& layout = Layout(kLayout);
    BuildInterfaceHub(scene);
    BuildSceneServices(scene);

    arena::GameObject* range = scene.CreateObject("PracticeRange");
    BuildScenery(*range, layout, true);
    range->AddComponent<RestoreLookOnLeave>(arena::RenderSettings::Current());
    ApplyLook(layout);
    BuildProps(*range, layout);
    range->AddComponent<PracticeRange>()->Configure(layout.playerSpawn, kStartupScene);

    if (arena::Prefab* prefab = arena::Resources::LoadTemplate("Prefabs/Players/Player_Human")) {
        arena::GameObject* go = prefab->Instantiate(layout.playerSpawn, arena::Identity());
        const Player* player = go->GetComponent<Player>();
        if (arena::GameObject* eye = player ? player->MainCamera() : nullptr)
            if (auto* camera = eye->GetComponent<arena::Camera>()) camera->SetClearColor(layout.sky);
    }
    BuildPortal(scene, layout.portal);
}

} // namespace Content
