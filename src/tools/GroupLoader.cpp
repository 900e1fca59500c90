/*
 * Loads assets through arena::Resources and tells callers when one asset or a whole group is
 * ready. LoadResource() adds an entry to _resources and starts the request; Complete() finds that
 * entry by name, runs its callback, then stores the asset and drops the entry if it is not cached.
 * Groups and repeated requests wait by polling this shared state from sequences on a runner
 * object.
 */
#include "tools/GroupLoader.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

// Owns the loader's polling sequences; one per engine, kept through scene changes.
class GroupLoaderRunner : public arena::Component {
public:
    static GroupLoaderRunner& Get() {
        // The reference reads empty once the runner is gone, and a new one is then made in the
        // current engine's scene.
        if (GroupLoaderRunner* r = _runner.Get()) return *r;
        arena::Scene& scene = arena::Engine::Current().GetScene();
        arena::GameObject* go = scene.CreateObject("[GroupLoader]");
        scene.DontDestroyOnLoad(go);
        GroupLoaderRunner* r = go->AddComponent<GroupLoaderRunner>();
        _runner = r;
        return *r;
    }

    // Waits `interval` seconds between checks until `done()` holds, then runs `then`.
    static arena::Sequence Coroutine_Poll(double interval, std::function<bool()> done, std::function<void()> then) {
        while (!done()) co_await arena::WaitSeconds(interval);
        // Reached without any wait when done() already holds at the first check.
        then();
    }

private:
    static inline arena::Ref<GroupLoaderRunner> _runner;
};

constexpr double kPathListPoll = 0.100;
constexpr double kRecordListPoll = 0.075;
constexpr double kDuplicatePoll = 0.100;

} // namespace

GroupLoader& GroupLoader::Instance() {
    static GroupLoader* loader = new GroupLoader(); // lives for the whole run
    return *loader;
}

double GroupLoader::Elapsed() const {
    auto d = StopWatch.elapsed;
    // While a group runs, the span since start is not yet in elapsed and is added here;
    // FinishGroup() folds it in for good.
    if (StopWatch.running) d += std::chrono::steady_clock::now() - StopWatch.start;
    return std::chrono::duration<double>(d).count();
}

std::shared_ptr<GroupLoader::LoadingResource> GroupLoader::GetResource(const std::string& name) const {
    for (const auto& r : _resources)
        if (r->Name == name) return r;
    return nullptr;
}

// An uncached entry leaves the list on completion, so its path reads as not done afterwards.
bool GroupLoader::IsDone(const std::string& name) const {
    auto r = GetResource(name);
    return r && r->Result.WasSet();
}

// True for an empty list, which is how a group of uncached loads ends, as each entry removes
// itself. Single loads still in flight share the list and hold a group back too.
bool GroupLoader::IsAllDone() const {
    return std::all_of(_resources.begin(), _resources.end(), [](const auto& r) { return r->Result.WasSet(); });
}

// Requests already sent are not cancelled; when one arrives and Complete() finds no entry for its
// path, no callback runs.
void GroupLoader::Cleanup() {
    _resources.clear();
    StopWatch = Stopwatch{};
    _progress = 0;
    _numResources = 0;
    _loading = false;
}

// Must run before the group's loads start: AddProgress() divides by the count set here, and
// LoadResource() calls it at once for a repeated path.
void GroupLoader::BeginGroup(std::size_t count, std::function<void()> finishCallback) {
    _loading = true;
    FinishCallback = finishCallback;
    _numResources = static_cast<float>(count);
    StopWatch.elapsed = {};
    StopWatch.start = std::chrono::steady_clock::now();
    StopWatch.running = true;
}

void GroupLoader::FinishGroup(std::function<void()> finishCallback) {
    // Cleared before the callback runs, so the callback can start the next group.
    _loading = false;
    if (StopWatch.running) {
        StopWatch.elapsed += std::chrono::steady_clock::now() - StopWatch.start;
        StopWatch.running = false;
    }
    if (finishCallback) {
        finishCallback();
        // Subscribers are told after the group's own callback, and only when the group was given
        // one.
        if (StaticFinishCallback.HasSubscribers()) StaticFinishCallback.Raise();
    }
}

void GroupLoader::LoadResources(const std::vector<std::string>& resources, std::function<void()> finishCallback) {
    if (_loading) return;
    BeginGroup(resources.size(), finishCallback);
    for (const std::string& path : resources) LoadResource(path, nullptr, false, false, nullptr);
    GroupLoaderRunner& runner = GroupLoaderRunner::Get();
    runner.StartSequence(GroupLoaderRunner::Coroutine_Poll(
        kPathListPoll, [this] { return IsAllDone(); }, [this, finishCallback] { FinishGroup(finishCallback); }));
}

void GroupLoader::LoadResources(const std::vector<Resource>& resources, std::function<void()> finishCallback) {
    if (_loading) return;
    BeginGroup(resources.size(), finishCallback);
    for (const Resource& r : resources) LoadResource(r.Name, r.FinishCallback, r.CacheResult, r.InstantiateResult, r.Transform);
    GroupLoaderRunner& runner = GroupLoaderRunner::Get();
    runner.StartSequence(GroupLoaderRunner::Coroutine_Poll(
        kRecordListPoll, [this] { return IsAllDone(); }, [this, finishCallback] { FinishGroup(finishCallback); }));
}

void GroupLoader::AddProgress() {
    // With 4 requests each adds 0.25, reaching 1 after the fourth. A count of 0 would divide by
    // zero.
    if (_numResources > 0) _progress += 1.0f / _numResources;
}

void GroupLoader::LoadResource(const std::string& name, ObjectCallback finishCallback, bool cacheResult,
                               bool instantiateResult, arena::Transform* transform) {
    // A path already listed is not requested again. The sequence shares ownership of the entry, so
    // it can still be polled after an uncached entry has left the list.
    if (auto existing = GetResource(name)) {
        AddProgress();
        GroupLoaderRunner::Get().StartSequence(GroupLoaderRunner::Coroutine_Poll(
            kDuplicatePoll, [existing] { return existing->Result.WasSet(); },
            [existing, finishCallback] {
                if (finishCallback) finishCallback(existing->Result.Get());
            }));
        return;
    }
    auto entry = std::make_shared<LoadingResource>();
    entry->Name = name;
    entry->CacheResult = cacheResult;
    entry->InstantiateResult = instantiateResult;
    entry->FinishCallback = std::move(finishCallback);
    _resources.push_back(entry);
    // The parent may die before the load completes: hold it weakly.
    arena::Ref<arena::GameObject> parent(transform ? transform->Owner() : nullptr);
    // Tells "no parent was wanted" from "the parent has died": both leave the reference empty, but
    // only the first still allows an instance.
    const bool hadParent = transform != nullptr;
    arena::Resources::LoadAsync(name, [this, name, parent, hadParent](arena::Asset* asset) { Complete(name, asset, parent, hadParent); });
}

void GroupLoader::Complete(const std::string& name, arena::Asset* asset, arena::Ref<arena::GameObject> parent, bool hadParent) {
    // This shared pointer keeps the entry alive through its callback and its removal from the
    // list.
    auto entry = GetResource(name);
    if (!entry) {
        AddProgress(); // the list was cleaned up meanwhile; nobody waits for this entry
        return;
    }
    arena::Object* handed = asset;
    if (entry->InstantiateResult) {
        auto* prefab = dynamic_cast<arena::Prefab*>(asset);
        // Stays null when the asset is not a prefab or the parent has died; the callback then
        // receives null.
        arena::GameObject* instance = nullptr;
        if (prefab && (!hadParent || parent)) instance = prefab->Instantiate(hadParent ? &parent->GetTransform() : nullptr);
        handed = instance;
    }
    if (entry->FinishCallback) entry->FinishCallback(handed);
    // Holds the asset, not the instance. Set after the callback, so sequences polling this entry
    // go on only once the first requester has been served.
    entry->Result = asset;
    if (!entry->CacheResult) std::erase(_resources, entry);
    AddProgress();
}
