#pragma once
// Loads resources by path in the background, alone or as a group; optionally
// keeps the loaded asset in a cache keyed by path and optionally makes an
// instance of it; reports group progress and elapsed time.
//
// Everything runs on the main thread: loads are asynchronous requests whose
// completions arrive in a later frame, and the polling waits between checks
// are Sequences of a small runner object the loader keeps alive through scene
// changes.
//
// Limitations: a second group started while one is loading is dropped, not
// queued. A cached entry whose load found nothing never counts as done, so a
// group waiting on it never finishes (Cleanup resets it). Progress is only
// counted inside a group: a single load outside any group leaves it at 0.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/core/Resources.h"

namespace arena {
class Transform;
class GameObject;
} // namespace arena

class GroupLoader {
public:
    using ObjectCallback = std::function<void(arena::Object*)>;

    // A request handed in by callers.
    struct Resource {
        std::string Name;
        bool CacheResult = false;
        ObjectCallback FinishCallback;
        bool InstantiateResult = false;
        arena::Transform* Transform = nullptr; // parent of the instance, or none
    };

    // The loader's own entry for one path.
    struct LoadingResource {
        std::string Name;
        arena::Ref<arena::Asset> Result; // empty until loaded
        bool CacheResult = false;
        bool InstantiateResult = false;
        ObjectCallback FinishCallback;
        arena::Transform* Transform = nullptr; // always empty: the parent travels with the load
    };

    static GroupLoader& Instance();

    arena::Event<> StaticFinishCallback;

    float Progress() const { return _progress; }
    // Seconds the current (or last) group has been loading.
    double Elapsed() const;
    bool Loading() const { return _loading; }

    void LoadResources(const std::vector<std::string>& resources, std::function<void()> finishCallback);
    void LoadResources(const std::vector<Resource>& resources, std::function<void()> finishCallback);
    void LoadResource(const std::string& name, ObjectCallback finishCallback, bool cacheResult = false,
                      bool instantiateResult = false, arena::Transform* transform = nullptr);

    // The entry for the path (not the asset), or nullptr.
    std::shared_ptr<LoadingResource> GetResource(const std::string& name) const;
    bool HasResource(const std::string& name) const { return GetResource(name) != nullptr; }
    bool IsDone(const std::string& name) const;
    bool IsAllDone() const;
    void Cleanup();

private:
    GroupLoader() = default;
    void BeginGroup(std::size_t count, std::function<void()> finishCallback);
    void FinishGroup(std::function<void()> finishCallback);
    void Complete(const std::string& name, arena::Asset* asset, arena::Ref<arena::GameObject> parent, bool hadParent);
    void AddProgress();

    struct Stopwatch {
        std::chrono::steady_clock::time_point start{};
        std::chrono::steady_clock::duration elapsed{};
        bool running = false;
    };

    std::vector<std::shared_ptr<LoadingResource>> _resources;
    std::function<void()> FinishCallback;
    Stopwatch StopWatch;
    float _progress = 0;
    float _numResources = 0;
    bool _loading = false;
};
