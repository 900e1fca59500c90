/*
 * Turns paths into cached assets and prefabs into objects of the running scene. The lookups share
 * one process-wide state: two tables filled by registration and a cache that owns what was loaded.
 * LoadAsset fills that cache, also on behalf of LoadAsync, and hands out raw pointers that die on
 * Unload, UnloadAll or Reset. A cached path is answered without consulting the tables, so register
 * before its first load.
 */
#include "platform/core/Resources.h"
#include "platform/core/JsonFile.h"

#include <fstream>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace arena {

namespace {
struct ResourceState {
    std::filesystem::path assetsDir =
#ifdef ARENA_DEFAULT_ASSETS
        ARENA_DEFAULT_ASSETS;
#else
        "assets";
#endif
    std::unordered_map<std::string, Prefab::Builder> templates;
    std::unordered_map<std::string, Resources::Loader> loaders;
    std::unordered_map<std::string, std::unique_ptr<Asset>> cache;
};
// Built on the first call, so registrations made during static initialisation of other files find
// the tables ready.
ResourceState& State() {
    static ResourceState s;
    return s;
}

// "Maps/Map_BigCity" gives "Map_BigCity"; a path without a slash comes back whole.
std::string LastPathPart(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

GameObject* Prefab::Instantiate(Transform* parent) const {
    Scene& scene = Engine::Current().GetScene();
    Scene::BuildScope scope(scene);
    GameObject* root = scene.CreateObject(LastPathPart(Path()), parent);
    BuildInto(*root);
    return root;
}

GameObject* Prefab::Instantiate(const Vec3& position, const Quat& rotation, Transform* parent) const {
    Scene& scene = Engine::Current().GetScene();
    Scene::BuildScope scope(scene);
    GameObject* root = scene.CreateObject(LastPathPart(Path()), parent);
    // The pose is set before BuildInto, so the builder already finds the root in place.
    root->GetTransform().SetPositionAndRotation(position, rotation);
    BuildInto(*root);
    return root;
}

void Resources::SetAssetsDirectory(std::filesystem::path dir) { State().assetsDir = std::move(dir); }
const std::filesystem::path& Resources::AssetsDirectory() { return State().assetsDir; }

void Resources::RegisterTemplate(const std::string& path, Prefab::Builder builder) {
    State().templates[path] = std::move(builder);
}
void Resources::RegisterLoader(const std::string& path, Loader loader) { State().loaders[path] = std::move(loader); }
bool Resources::HasTemplate(const std::string& path) { return State().templates.count(path) != 0; }
bool Resources::HasLoader(const std::string& path) { return State().loaders.count(path) != 0; }

int Resources::CountTemplatesIn(const std::string& folder) {
    // The added slash keeps "Levels" from matching "LevelsExtra/One"; a second slash after the
    // prefix means a deeper folder, which isn't counted.
    const std::string prefix = folder + "/";
    int n = 0;
    for (const auto& [path, builder] : State().templates)
        if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 && path.find('/', prefix.size()) == std::string::npos) ++n;
    return n;
}

Asset* Resources::LoadAsset(const std::string& path) {
    ResourceState& s = State();
    if (auto it = s.cache.find(path); it != s.cache.end()) return it->second.get();
    std::unique_ptr<Asset> asset;
    if (auto t = s.templates.find(path); t != s.templates.end()) {
        // The prefab copies the builder, so registering the path again leaves an already loaded
        // prefab unchanged.
        asset = std::make_unique<Prefab>(t->second);
    } else if (auto l = s.loaders.find(path); l != s.loaders.end()) {
        asset = l->second(s.assetsDir, path);
    } else {
        const std::filesystem::path file = s.assetsDir / (path + ".json");
        std::error_code missing;
        // With the error_code overload, a failing file system query reads as a missing file
        // instead of throwing.
        if (!std::filesystem::exists(file, missing)) return nullptr;
        asset = std::make_unique<JsonAsset>(ReadJsonFile(file));
    }
    // Null results aren't cached, so the next load of this path asks the loader again.
    if (!asset) return nullptr;
    asset->_path = path;
    Asset* raw = asset.get();
    s.cache[path] = std::move(asset);
    return raw;
}

void Resources::LoadAsync(const std::string& path, std::function<void(Asset*)> done) {
    // Completes in the next frame, on the main thread. The asset itself is
    // made at completion so that nothing runs off the main thread.
    Engine::Current().Post([path, done = std::move(done)]() {
        Asset* a = nullptr;
        // Broken data is logged and reaches the caller as nullptr; done runs outside the try, so
        // its own exceptions aren't caught here.
        try {
            a = LoadAsset(path);
        } catch (const AssetError& e) {
            Log::Error("{}", e.what());
        }
        if (done) done(a);
    });
}

bool Resources::IsLoaded(const std::string& path) { return State().cache.count(path) != 0; }

void Resources::Unload(const std::string& path) { State().cache.erase(path); }
void Resources::UnloadAll() { State().cache.clear(); }

// The assets directory stays as it was set.
void Resources::Reset() {
    ResourceState& s = State();
    s.cache.clear();
    s.templates.clear();
    s.loaders.clear();
}

} // namespace arena
