/*
 * Turns map layouts into game objects, for the matches and for the lobby. RegisterMapTemplates
 * ties a template name to each listed map type; building that template runs BuildMap, which
 * fetches the layout and adds scenery, look, navigation, spawn points, kill volume, loot, props
 * and ambience in a fixed order. Parsed layouts and the last navigation build are kept in static
 * variables, so loading the same map again skips the slow steps. Shadows, fog and ambient light go
 * into the global render settings and so outlast the objects of a map.
 */
#include "content/MapTemplates.h"
#include "content/TemplateTuning.h"
#include "content/TemplateParts.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/ConfigurationNames.h"
#include "content/maps/MapLayoutLoader.h"
#include "content/maps/MapNavigation.h"
#include "content/PropTemplates.h"
#include "content/SurfaceLooks.h"
#include "match/BottomPlayersKiller.h"
#include "match/Level.h"
#include "match/LootManager.h"
#include "match/SoundCategories.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace Content {

namespace {

using Content::Maps::MapLayout;

// A ceiling panel: a unit box without its top, which lies against the
// ceiling, its corners shared (the panels glow, no light shades their faces).
// A third of a box's vertices, for the thousand of them in the Backrooms.
std::shared_ptr<const arena::MeshData> PanelMesh() {
    // Built at the first call and then shared by all the panels; it is const, so no user can
    // change it for the others.
    static const std::shared_ptr<const arena::MeshData> mesh = [] {
        auto m = std::make_shared<arena::MeshData>();
        for (int i = 0; i < 8; ++i) {
            // The bits of i choose the corner: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is
            // (0.5, -0.5, 0.5).
            const arena::Vec3 p((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
            m->vertices.push_back({p, glm::normalize(p), arena::Vec2(p.x + 0.5f, p.z + 0.5f)});
        }
        // Bottom, then the four sides, each as two triangles.
        const std::uint32_t quads[5][4] = {{0, 1, 5, 4}, {0, 1, 3, 2}, {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 5, 7, 3}};
        const arena::Vec3 outward[5] = {{0, -1, 0}, {0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}};
        for (int q = 0; q < 5; ++q) {
            m->AddTriangle(quads[q][0], quads[q][1], quads[q][2], outward[q]);
            m->AddTriangle(quads[q][0], quads[q][2], quads[q][3], outward[q]);
        }
        m->ComputeBounds();
        return m;
    }();
    return mesh;
}

// Parsed layouts, by map name: a map reloaded for the next match is not parsed again.
} // namespace

// The reference stays valid for the whole run, since entries are never removed and each layout
// lives in its own allocation. If loading throws, the slot stays empty and the next call tries
// again.
const MapLayout& Layout(const std::string& name) {
    static std::map<std::string, std::unique_ptr<MapLayout>> cache;
    auto& slot = cache[name];
    if (!slot) slot = std::make_unique<MapLayout>(Maps::LoadMapLayout(Maps::MapLayoutPath(arena::Resources::AssetsDirectory(), name)));
    return *slot;
}

namespace {

// The navigation meshes of the map; rebuilt only when another map was built last.
void BuildNavigation(const MapLayout& layout) {
    static std::string builtFor;
    static const arena::NavWorld* builtIn = nullptr;
    arena::NavWorld* nav = arena::Engine::Current().GetSystem<arena::NavWorld>();
    // Skips the build only if the map, the NavWorld and its contents are all still the same; a new
    // NavWorld would be empty although the map's name matches. Only one map is remembered: loading
    // A, B and A again builds three times. Without a NavWorld there is nothing to build.
    if (!nav || (builtFor == layout.name && builtIn == nav && nav->AgentTypeCount() > 0)) return;
    const auto started = std::chrono::steady_clock::now();
    const arena::NavMeshBuildSource source = Maps::NavSourceFromLayout(layout);
    const auto types = Maps::MapAgentTypes();
    // A match without its mesh would freeze every nextbot: stop instead.
    if (!nav->Build(source, types))
        throw arena::AssetError(Maps::MapLayoutPath(arena::Resources::AssetsDirectory(), layout.name).string(), "",
                                "its navigation mesh could not be built");
    // Noted only after a successful build, so that a failed one is not taken for finished at the
    // next try.
    builtFor = layout.name;
    builtIn = nav;
    arena::Log::Info("{}: navigation meshes built in {:.0f} ms", layout.name,
                     std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
}

arena::GameObject* Point(arena::GameObject& parent, const char* name, const arena::Vec3& p) { return Child(parent, name, p); }

} // namespace

// Creates the boxes, ceiling panels and suns of a layout under a "Geometry" object and the root.
// Fog and ambient light are left to ApplyLook.
void BuildScenery(arena::GameObject& root, const MapLayout& layout, bool withColliders) {
    arena::RenderSettings::Current().shadowsEnabled = TemplateTuning::Get().render.shadows;
    arena::GameObject* geometry = root.GetScene().CreateObject("Geometry", &root.GetTransform());
    for (const auto& box : layout.boxes) {
        arena::GameObject* go = geometry->GetScene().CreateObject("Box", &geometry->GetTransform());
        go->SetTag(std::string(Maps::SurfaceTagName(box.surface)));
        go->GetTransform().SetLocalPosition(box.center);
        go->GetTransform().SetLocalRotation(box.rotation);
        // The box mesh has sides of length 1, so half extents of (2, 0.5, 3) become a scale of (4,
        // 1, 6).
        go->GetTransform().SetLocalScale(box.halfExtents * 2.0f);
        if (withColliders) go->AddComponent<arena::BoxCollider>(); // unit box, scaled by the transform
        arena::Material material;
        // A box whose material index is outside the list, such as -1, keeps the default material.
        if (box.material >= 0 && box.material < static_cast<int>(layout.materials.size())) {
            const Maps::MapMaterial& m = layout.materials[static_cast<std::size_t>(box.material)];
            material.color = m.color;
            ApplySurfaceLook(m.look, material);
        }
        material.isStatic = true;
        material.bakeOcclusion = TemplateTuning::Get().render.bakedOcclusion;
        go->AddComponent<arena::MeshRenderer>(arena::MeshKind::Box, material);
    }
    // Glowing panels: looks only (nothing collides with them or walks on them),
    // and only where a box's underside is right above one (none in the air
    // under a hole of the ceiling).
    std::vector<std::pair<arena::Vec3, arena::Vec3>> bounds;
    // The boxes' bounds serve the ceiling test alone, so they are worked out only for maps that
    // have ceiling lights.
    if (!layout.ceilingLights.empty())
        for (const auto& box : layout.boxes) {
            arena::Vec3 lo, hi;
            box.Bounds(lo, hi);
            bounds.emplace_back(lo, hi);
        }
    // Looks for a box that spans the panel's centre and whose underside lies between 0.05 below
    // and 0.25 above the panel's top. For a top at 3.04 that means an underside from 2.99 to 3.29.
    // Only the centre is tested, not the panel's corners.
    const auto hungUnderCeiling = [&bounds](float x, float z, float top) {
        for (const auto& [lo, hi] : bounds)
            if (x >= lo.x && x <= hi.x && z >= lo.z && z <= hi.z && lo.y >= top - 0.05f && lo.y <= top + 0.25f) return true;
        return false;
    };
    for (const auto& lights : layout.ceilingLights) {
        arena::Material panel;
        panel.color = lights.color;
        panel.unlit = true;
        panel.castsShadows = false;
        panel.isStatic = true;
        // Panels stand on a grid with both ends included: from 0 to 10 in steps of 2 gives six.
        // The small tolerance keeps the last one when the repeated additions round upward. The
        // spacing must be above zero or the loops would not end. The y of these pairs is the
        // world's z.
        for (float x = lights.min.x; x <= lights.max.x + 1e-3f; x += lights.spacing.x)
            for (float z = lights.min.y; z <= lights.max.y + 1e-3f; z += lights.spacing.y) {
                if (!hungUnderCeiling(x, z, lights.height + 0.04f)) continue;
                arena::GameObject* go = geometry->GetScene().CreateObject("CeilingLight", &geometry->GetTransform());
                // The panel is 0.04 thick and raised by half of that, so its underside lies
                // exactly at the layout's height and its top at the value tested above.
                go->GetTransform().SetLocalPosition({x, lights.height + 0.02f, z});
                go->GetTransform().SetLocalScale({lights.size.x, 0.04f, lights.size.y});
                go->AddComponent<arena::MeshRenderer>(PanelMesh(), panel);
            }
    }
    for (const auto& light : layout.lights) {
        // Only suns become objects; ambient lights are read by ApplyLook.
        if (light.kind != Maps::LightKind::Sun) continue;
        arena::GameObject* sun = root.GetScene().CreateObject("Sun", &root.GetTransform());
        sun->GetTransform().SetRotation(arena::LookRotation(light.direction));
        auto* l = sun->AddComponent<arena::DirectionalLight>();
        l->SetLightColor(light.color);
        l->SetIntensity(light.intensity);
    }
}

void ApplyLook(const MapLayout& layout) {
    arena::RenderSettings& look = arena::RenderSettings::Current();
    look.fogEnabled = true;
    look.fogColor = layout.fog.color;
    look.fogStart = layout.fog.start;
    look.fogEnd = layout.fog.end;
    for (const auto& light : layout.lights)
        if (light.kind == Maps::LightKind::Ambient)
            look.ambientColor = {light.color.r * light.intensity, light.color.g * light.intensity, light.color.b * light.intensity, 1};
}

// Each prop is named and tagged after its type, and is placed and turned about the vertical axis
// before BuildProp gives it its parts.
void BuildProps(arena::GameObject& root, const MapLayout& layout) {
    arena::GameObject* props = Point(root, "Props", arena::Vec3(0));
    for (const auto& prop : layout.props) {
        arena::GameObject* go = Point(*props, std::string(Maps::PropTypeName(prop.type)).c_str(), prop.position);
        go->SetTag(std::string(Maps::PropTypeName(prop.type)));
        go->GetTransform().SetLocalEulerAngles({0, prop.yawDegrees, 0});
        BuildProp(*go, prop.type); // collider, looks and behaviour (PropTemplates.cpp)
    }
}

namespace {

// The map's background loop, the same everywhere (2D), from the level's start to its end.
void BuildAmbience(arena::GameObject& root, const MapLayout& layout) {
    // A map without a loop gets no ambience object at all.
    if (layout.ambience.empty()) return;
    auto* source = Point(root, "Ambience", arena::Vec3(0))->AddComponent<arena::AudioSource>();
    source->SetClip(arena::AudioClip::Load(layout.ambience));
    source->SetLoop(true);
    source->SetSpatialBlend(0);
    source->SetVolume(TemplateTuning::Get().sound.ambienceVolume);
    source->SetCategory(SoundCategories::Ambience);
    source->SetPlayOnEnable(true);
}

// Runs when the map's template is built. The Level component comes first but is configured only
// further down, once its two spawn points exist.
void BuildMap(arena::GameObject& root, Configuration::MapType type) {
    const MapLayout& layout = Layout(std::string(ToString(type)));
    Level* level = root.AddComponent<Level>(); // first: its first frame spawns the players the loot reads
    BuildScenery(root, layout, true);
    ApplyLook(layout);
    // Works from the layout and not from the objects just created, so a change made only to the
    // scene objects would not reach the navigation meshes.
    BuildNavigation(layout);

    arena::GameObject* spawnCenter = Point(root, "SpawnCenter", layout.spawnCenter);
    arena::GameObject* playerSpawn = Point(root, "PlayerSpawn", layout.playerSpawn);
    Level::Settings settings;
    settings.experimentalHumanMoves = layout.experimentalHumanMoves;
    settings.spawnerRadius = layout.spawnerRadius;
    settings.nextbotsAgentType = layout.nextbotsAgentType;
    level->Configure(settings, spawnCenter, playerSpawn);

    arena::GameObject* killer = Point(root, "BottomPlayersKiller", layout.killVolume.center);
    auto* volume = killer->AddComponent<arena::BoxCollider>();
    // As a trigger, the volume reports who enters it without blocking them.
    volume->SetIsTrigger(true);
    // The size is set on the collider and not through the transform, so the object itself keeps
    // its scale.
    volume->SetSize(layout.killVolume.halfExtents * 2.0f);
    killer->AddComponent<BottomPlayersKiller>();

    Point(root, "LootManager", layout.spawnCenter)->AddComponent<LootManager>();
    BuildProps(root, layout);
    BuildAmbience(root, layout);
}

} // namespace

void RegisterMapTemplates() {
    // A new map type needs an entry here to get a template. Each lambda captures its type by
    // value, as the loop variable is gone by the time the template is built.
    for (auto type : {Configuration::MapType::Labyrinth, Configuration::MapType::BigCity, Configuration::MapType::DeDust2,
                      Configuration::MapType::Lloydminster, Configuration::MapType::Backrooms}) {
        arena::Resources::RegisterTemplate("Maps/Map_" + std::string(ToString(type)),
                                           [type](arena::GameObject& root) { BuildMap(root, type); });
    }
}

} // namespace Content
