#pragma once
// Resources by path: data assets read from the assets folder, and object
// templates registered by code. Loaded assets are cached by path until
// unloaded; a Ref taken to an unloaded asset reads as gone.
//
// A path names an asset without an extension ("Configuration",
// "Maps/Map_BigCity"). Load looks, in order, for: an object template
// registered under the path, a loader registered for the path, then a JSON
// file "<assets>/<path>.json" (a JsonAsset).
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/base/Utf8.h"

namespace arena {

class GameObject;
class Transform;

class Asset : public Object {
public:
    const std::string& Path() const { return _path; }
private:
    friend class Resources;
    std::string _path;
};

// A JSON file of the assets folder.
class JsonAsset : public Asset {
public:
    explicit JsonAsset(nlohmann::json data) : Data(std::move(data)) {}
    nlohmann::json Data;
};

// An object template: code that builds an object tree under a root object.
class Prefab : public Asset {
public:
    using Builder = std::function<void(GameObject& root)>;
    explicit Prefab(Builder b) : _builder(std::move(b)) {}
    // Builds a new instance under `parent` (nullptr: scene root) at the given
    // local position and rotation. Hooks of the new components run after the
    // whole tree exists.
    GameObject* Instantiate(Transform* parent = nullptr) const;
    GameObject* Instantiate(const Vec3& position, const Quat& rotation, Transform* parent = nullptr) const;
    // Builds into an existing root (used by Instantiate and scene builders).
    void BuildInto(GameObject& root) const { _builder(root); }
private:
    Builder _builder;
};

// Thrown when authored data is broken: names the file and the field. The
// message is one printable line: control characters and broken UTF-8 copied
// from the data are written as "\xHH" (File and Field keep the raw text).
class AssetError : public std::runtime_error {
public:
    AssetError(std::string file, std::string field, const std::string& what)
        : std::runtime_error(PrintableText(file + ": " + (field.empty() ? std::string() : "field '" + field + "': ") + what)),
          File(std::move(file)), Field(std::move(field)) {}
    std::string File;
    std::string Field;
};

class Resources {
public:
    using Loader = std::function<std::unique_ptr<Asset>(const std::filesystem::path& assetsDir, const std::string& path)>;

    static void SetAssetsDirectory(std::filesystem::path dir);
    static const std::filesystem::path& AssetsDirectory();

    static void RegisterTemplate(const std::string& path, Prefab::Builder builder);
    static void RegisterLoader(const std::string& path, Loader loader);
    static bool HasTemplate(const std::string& path);
    static bool HasLoader(const std::string& path);
    // Templates registered directly under `folder` ("Levels" counts
    // "Levels/One", not "Levels/Old/Two").
    static int CountTemplatesIn(const std::string& folder);

    // Synchronous load; nullptr when nothing exists under the path or the
    // asset is of another type. Broken authored data throws AssetError.
    static Asset* LoadAsset(const std::string& path);
    template <typename T> static T* Load(const std::string& path) { return dynamic_cast<T*>(LoadAsset(path)); }
    static Prefab* LoadTemplate(const std::string& path) { return Load<Prefab>(path); }

    // Asynchronous load: `done` runs on the main thread in a later frame of
    // the current Engine, with the asset or nullptr.
    static void LoadAsync(const std::string& path, std::function<void(Asset*)> done);

    static bool IsLoaded(const std::string& path);
    static void Unload(const std::string& path);
    static void UnloadAll();
    // Forgets every registration and cached asset (tests).
    static void Reset();
};

} // namespace arena
