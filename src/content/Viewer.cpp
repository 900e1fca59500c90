#include "content/Viewer.h"

#include <algorithm>
#include <vector>

#include "content/MapTemplates.h"
#include "content/maps/MapLayout.h"
#include "match/Interface.h"
#include "match/Layers.h"
#include "match/Level.h"
#include "match/Map.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/uidraw/UiRenderer.h"
#include "content/SpectatorCamera.h"
#include "platform/window/HeadlessGl.h"
#include "config/ConfigurationNames.h"
#include "player/Player.h"
#include "ui/MenuWindow.h"

namespace Viewer {

namespace {

// The level's fixed geometry above `point` within 15 m. Combatants, shots and
// loose props do not count: a nextbot standing on the spawn point is no roof.
bool CeilingAbove(const arena::Vec3& point, arena::RaycastHit& ceiling) {
    const arena::PhysicsWorld* physics = arena::PhysicsWorld::Current();
    if (!physics) return false;
    std::vector<arena::RaycastHit> hits;
    physics->RaycastAll(point, arena::kUp, 15, arena::LayerBit(Layers::Default), hits);
    for (const arena::RaycastHit& hit : hits)
        if (!hit.HitRigidbody()) {
            ceiling = hit;
            return true;
        }
    return false;
}

// A camera high above the map's corner, looking across it toward the spawn centre.
void PlaceOverview(arena::Scene& scene, const Level& level, arena::Camera*& out) {
    arena::GameObject* go = scene.Find("OverviewCamera");
    if (!go) {
        go = scene.CreateObject("OverviewCamera", &level.Owner()->GetTransform());
        go->SetTag("MainCamera");
        out = go->AddComponent<arena::Camera>();
        out->SetFieldOfView(60);
        out->SetClipPlanes(0.3f, 400);
        out->SetCullingMask(~arena::LayerBit(Layers::FirstPerson)); // the player's gun is drawn by its arms camera
    } else {
        out = go->GetComponent<arena::Camera>();
    }
    const MenuWindow* menu = Interface::Windows().Menu.Get();
    const auto& layout = Content::Layout(std::string(ToString(menu ? menu->SelectedMap : Configuration::MapType::BigCity)));
    const arena::Vec3 lo = layout.walkableMin, hi = layout.walkableMax;
    const arena::Vec3 centre = (lo + hi) * 0.5f;
    const float size = std::max(hi.x - lo.x, hi.z - lo.z);
    // Under a ceiling (an indoor map) the view stays inside, looking across the rooms.
    arena::RaycastHit hit;
    const arena::Vec3 spawn = layout.spawnCenter + arena::Vec3(0, 0.5f, 0);
    if (CeilingAbove(spawn, hit)) {
        const arena::Vec3 eye = spawn + arena::Vec3(0, std::min(1.9f, hit.Distance * 0.7f), 0);
        go->GetTransform().SetPosition(eye);
        go->GetTransform().LookAt(eye + arena::Vec3(centre.x - spawn.x + 10, -0.6f, centre.z - spawn.z + 14));
    } else {
        go->GetTransform().SetPosition(arena::Vec3(centre.x - size * 0.45f, hi.y + size * 0.38f, centre.z - size * 0.45f));
        go->GetTransform().LookAt(arena::Vec3(centre.x, lo.y, centre.z));
    }
    out->SetClearColor(layout.sky);
}

} // namespace

void UseCamera(arena::Engine& engine, CameraView view) {
    arena::Scene& scene = engine.GetScene();
    Level* level = Map::Instance() ? Map::Instance()->CurrentLevel.Get() : nullptr;
    arena::Camera* chosen = nullptr;
    if (view == CameraView::Overview && level) PlaceOverview(scene, *level, chosen);
    if (view == CameraView::Player)
        if (Player* player = Player::Instance(); player && player->MainCamera()) {
            chosen = player->MainCamera()->GetComponent<arena::Camera>();
            const MenuWindow* menu = Interface::Windows().Menu.Get();
            // A scene without a map (the practice range) has set its own sky.
            if (chosen && menu && menu->SelectedMap != Configuration::MapType::None) chosen->SetClearColor(Content::Layout(std::string(ToString(menu->SelectedMap))).sky);
        }
    if (!chosen) return;
    // Only the chosen camera draws, with the cameras under it (the player's arms).
    std::vector<arena::Camera*> cameras;
    for (arena::GameObject* root : scene.Roots()) root->GetComponentsInChildren(cameras, false);
    for (arena::Camera* c : cameras) {
        bool under = false;
        for (const arena::Transform* t = &c->GetTransform(); t && !under; t = t->Parent()) under = t == &chosen->GetTransform();
        c->SetEnabled(under);
    }
}

void Spectate(arena::Engine& engine) {
    UseCamera(engine, CameraView::Overview);
    // The lookup comes after UseCamera because that call may create the object. The inner test
    // keeps repeated calls from adding a second set of controls.
    if (arena::GameObject* go = engine.GetScene().Find("OverviewCamera"))
        if (!go->GetComponent<SpectatorCamera>()) go->AddComponent<SpectatorCamera>();
}

bool Screenshot(arena::Engine& engine, arena::HeadlessGl& gl, CameraView view, const std::string& path) {
    auto* renderer = engine.GetSystem<arena::RenderSystem>();
    // The renderer must exist before the interface renderer below, which is built on it. Both are
    // added only once, so further screenshots reuse them.
    if (!renderer) renderer = &engine.AddSystem<arena::RenderSystem>(&engine.GetScene());
    renderer->SetTarget(gl.Target());
    if (gl.Gui() && !engine.GetSystem<arena::UiRenderer>()) engine.AddSystem<arena::UiRenderer>(*gl.Gui(), *renderer);
    UseCamera(engine, view);
    gl.MakeCurrent();
    engine.Frame(1.0f / 60.0f);
    // Drawing has to be complete before the pixels are read back for the image.
    gl.Finish();
    return gl.Screenshot(path);
}

} // namespace Viewer
