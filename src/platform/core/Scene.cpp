/*
 * Keeps the object tree of a scene and moves components through created, enabled, first frame,
 * disabled and destroyed. Activation goes from PropagateActive or OnAttached to ActivateComponent,
 * which runs the hooks at once or, inside a BuildScope, queues them for FlushPendingActivations.
 * Enabled components sit in three hook lists that RunList walks each frame. Destroy merely queues;
 * EndFrame then frees what is due and afterwards performs scene loads, so new scenes are built
 * once the old objects are gone. Hooks can re-enter almost any of this, hence the flags set before
 * calls, the index loops and the swapped-out batches.
 */
#include "platform/core/Scene.h"

#include <algorithm>

namespace arena {

namespace {
// One table shared by all Scene instances; Clear doesn't touch it.
std::unordered_map<std::string, Scene::SceneBuilder>& SceneBuilders() {
    static std::unordered_map<std::string, Scene::SceneBuilder> builders;
    return builders;
}
} // namespace

Scene::Scene() = default;

// Clearing here, before the members go, lets the destruction hooks run while _sequences and the
// lists still exist.
Scene::~Scene() { Clear(); }

// ---- Objects -------------------------------------------------------------------

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(this, std::move(name)));
    GameObject* go = owned.get();
    // The object remembers its slot in _owned so that DeleteObject can remove it without a search.
    go->_ownedIndex = _owned.size();
    _owned.push_back(std::move(owned));
    ++_objectCount;
    if (parent) {
        go->_transform.LinkParent(parent);
        // Under an inactive parent the new object starts inactive, and its components wait until
        // PropagateActive reaches them.
        go->_activeInHierarchy = parent->Owner()->ActiveInHierarchy();
        go->_transform.MarkDirty();
    } else {
        AddRoot(go);
    }
    return go;
}

// A negative or too large index appends, so the default of -1 adds a last root.
void Scene::AddRoot(GameObject* go, int index) {
    if (index < 0 || index >= static_cast<int>(_roots.size())) _roots.push_back(go);
    else _roots.insert(_roots.begin() + index, go);
}

void Scene::RemoveRoot(GameObject* go) {
    auto it = std::find(_roots.begin(), _roots.end(), go);
    if (it != _roots.end()) _roots.erase(it);
}

GameObject* Scene::Find(const std::string& name) const {
    struct Walk {
        static GameObject* Go(GameObject* g, const std::string& n) {
            // An inactive object hides its whole subtree from the search.
            if (!g->ActiveInHierarchy()) return nullptr;
            if (g->Name() == n) return g;
            for (Transform* c : g->GetTransform().Children())
                if (GameObject* r = Go(c->Owner(), n)) return r;
            return nullptr;
        }
    };
    for (GameObject* root : _roots)
        if (GameObject* r = Walk::Go(root, name)) return r;
    return nullptr;
}

void Scene::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The mark goes on the root even when a child is passed, because UnloadScene tests roots
    // alone.
    object->GetTransform().Root()->Owner()->_persistent = true;
}

// ---- Component life ---------------------------------------------------------------

void Scene::OnAttached(Component* c) {
    if (c->_owner->_activeInHierarchy) ActivateComponent(c);
}

void Scene::ActivateComponent(Component* c) {
    if (_buildDepth > 0) {
        _pendingActivation.emplace_back(c);
        return;
    }
    if (c->_destroyed || !c->_owner->_activeInHierarchy) return;
    if (!c->_created) {
        c->_created = true;
        c->OnCreated();
        // OnCreated may have destroyed the component or deactivated its object, so both are tested
        // again before enabling.
        if (c->_destroyed || !c->_owner->_activeInHierarchy) return;
    }
    if (c->_enabled && !c->_live) EnableComponent(c);
}

void Scene::EnableComponent(Component* c) {
    if (c->_live) return;
    // Set before the hook, so an enable request made from within OnEnabled returns at once.
    c->_live = true;
    Register(c);
    c->OnEnabled();
    // The queued flag prevents a second entry when a component is disabled and enabled again
    // before its first frame.
    if (!c->_started && !c->_startQueued) {
        c->_startQueued = true;
        _startQueue.emplace_back(c);
    }
}

void Scene::DisableComponent(Component* c, bool stopSequences) {
    if (c->_live) {
        c->_live = false;
        Unregister(c);
        c->OnDisabled();
    }
    // Runs even for a component that isn't live, since its sequences may outlast a disable that
    // didn't stop them.
    if (stopSequences) _sequences.StopAll(c);
}

void Scene::FlushPendingActivations() {
    while (!_pendingActivation.empty()) {
        std::vector<Ref<Component>> batch;
        // Swapping the queue out lets a hook open its own BuildScope: the nested flush handles its
        // new entries without touching this batch.
        batch.swap(_pendingActivation);
        // Every OnCreated of the batch first, then every OnEnabled, so that
        // enabling code sees the whole template created.
        for (const Ref<Component>& r : batch) {
            Component* c = r.Get();
            // Already created components are passed over here but still enabled by the second
            // loop, as happens when an object is reactivated inside a scope.
            if (!c || c->_destroyed || c->_created || !c->_owner->_activeInHierarchy) continue;
            c->_created = true;
            c->OnCreated();
        }
        for (const Ref<Component>& r : batch) {
            Component* c = r.Get();
            if (!c || c->_destroyed || !c->_created || !c->_owner->_activeInHierarchy) continue;
            if (c->_enabled && !c->_live) EnableComponent(c);
        }
    }
}

Scene::BuildScope::BuildScope(Scene& scene) : _scene(scene) { ++_scene._buildDepth; }
Scene::BuildScope::~BuildScope() {
    // Nested scopes just count. A prefab instantiated by a scene builder takes the depth from 1 to
    // 2 and back to 1; the flush waits for the builder's own scope to reach 0.
    if (--_scene._buildDepth == 0) _scene.FlushPendingActivations();
}

void Scene::PropagateActive(GameObject* go, bool active) {
    // Changed before any hook runs, so hooks see the new state, and a component added by one is
    // activated through OnAttached.
    go->_activeInHierarchy = active;
    if (active) {
        // The count is fixed up front because components added meanwhile activate themselves; the
        // loop also stops if a hook deactivates the object again.
        const std::size_t count = go->_components.size();
        for (std::size_t i = 0; i < count && go->_activeInHierarchy; ++i) ActivateComponent(go->_components[i].get());
        for (std::size_t i = 0; i < go->_transform._children.size() && go->_activeInHierarchy; ++i) {
            GameObject* child = go->_transform._children[i]->_owner;
            // A child switched off by itself stays inactive when its parent comes back.
            if (child->_activeSelf && !child->_activeInHierarchy) PropagateActive(child, true);
        }
    } else {
        for (std::size_t i = 0; i < go->_components.size(); ++i) DisableComponent(go->_components[i].get(), true);
        for (std::size_t i = 0; i < go->_transform._children.size(); ++i) {
            GameObject* child = go->_transform._children[i]->_owner;
            if (child->_activeInHierarchy) PropagateActive(child, false);
        }
    }
}

// ---- Hook lists ----------------------------------------------------------------------

void Scene::Register(Component* c) {
    for (int k = 0; k < 3; ++k) {
        // Bit k of _hooks selects list k, numbered as in HookList: bit 2 is the physics list. An
        // index of 0 or more means the component is already listed.
        if (!(c->_hooks & (1u << k)) || c->_hookIndex[k] >= 0) continue;
        c->_hookIndex[k] = static_cast<std::int32_t>(_lists[k].size());
        _lists[k].push_back(c);
    }
}

void Scene::Unregister(Component* c) {
    for (int k = 0; k < 3; ++k) {
        const std::int32_t i = c->_hookIndex[k];
        if (i < 0) continue;
        // The slot is emptied rather than erased, because RunList may be walking this list and the
        // stored indices of the others must stay true.
        _lists[k][static_cast<std::size_t>(i)] = nullptr;
        c->_hookIndex[k] = -1;
        _listDirty[k] = true;
    }
}

void Scene::RunList(HookList list, void (Component::*hook)()) {
    auto& v = _lists[list];
    ++_iterating[list];
    // Components registered during the pass lie beyond this count and wait for the next one.
    const std::size_t count = v.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = v[i];
        if (c && c->_started) (c->*hook)();
    }
    // Compaction waits for the outermost pass over this list. Order is kept: [A, null, B] becomes
    // [A, B], and B's index drops from 2 to 1.
    if (--_iterating[list] == 0 && _listDirty[list]) {
        std::size_t w = 0;
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (Component* c = v[i]) {
                c->_hookIndex[list] = static_cast<std::int32_t>(w);
                v[w++] = c;
            }
        }
        v.resize(w);
        _listDirty[list] = false;
    }
}

void Scene::RunPhysicsStepHooks() { RunList(kPhysicsList, &Component::OnPhysicsStep); }
void Scene::RunFrameHooks() { RunList(kFrameList, &Component::OnFrame); }
void Scene::RunAfterFrameHooks() { RunList(kAfterFrameList, &Component::OnAfterFrame); }

void Scene::RunFirstFrameHooks() {
    // Components enabled by a first-frame hook get theirs in this same pass.
    for (std::size_t i = 0; i < _startQueue.size(); ++i) {
        Component* c = _startQueue[i].Get();
        if (!c) continue;
        // Cleared even if the hook is skipped, so a component disabled before its first frame is
        // queued again when next enabled.
        c->_startQueued = false;
        if (c->_live && !c->_started) {
            c->_started = true;
            c->OnFirstFrame();
        }
    }
    _startQueue.clear();
}

// ---- Destruction ---------------------------------------------------------------------

void Scene::Destroy(Object* target, float delay) {
    if (!target) return;
    if (delay > 0) {
        // A delayed target isn't marked pending, so it behaves normally until due. At game time 10
        // with a delay of 2, it goes at the first frame end whose time is at least 12.
        _delayed.push_back({_sequences.Time() + delay, Ref<Object>(target)});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        if (go->_pendingDestroy) return;
        // The flag makes repeated calls harmless: a target enters the queue once.
        go->_pendingDestroy = true;
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (c->_pendingDestroy) return;
        c->_pendingDestroy = true;
    } else {
        return;
    }
    _pendingDestroy.emplace_back(target);
}


void Scene::CallDestroyed(GameObject* go) {
    // Marking objects and components first turns Destroy calls that their own OnDestroyed hooks
    // make on them into no-ops.
    go->_pendingDestroy = true;
    for (std::size_t i = 0; i < go->_components.size(); ++i) {
        Component* c = go->_components[i].get();
        if (c->_destroyed) continue;
        c->_pendingDestroy = true;
        _sequences.StopAll(c);
        // A component that never had OnCreated gets no OnDestroyed either.
        if (c->_created) c->OnDestroyed();
        c->_destroyed = true;
    }
    for (std::size_t i = 0; i < go->_transform._children.size(); ++i) CallDestroyed(go->_transform._children[i]->_owner);
}

void Scene::DeleteObject(GameObject* go) {
    while (!go->_transform._children.empty()) {
        Transform* child = go->_transform._children.back();
        go->_transform._children.pop_back();
        child->DropParent();
        DeleteObject(child->_owner);
    }
    // The hook lists hold raw pointers, so these must leave before the object is freed.
    for (auto& c : go->_components) Unregister(c.get());
    const std::size_t idx = go->_ownedIndex;
    std::unique_ptr<GameObject> victim = std::move(_owned[idx]);
    // The last object fills the gap: deleting slot 1 of 5 moves slot 4 to slot 1 and corrects its
    // stored index.
    if (idx + 1 != _owned.size()) {
        _owned[idx] = std::move(_owned.back());
        _owned[idx]->_ownedIndex = idx;
    }
    _owned.pop_back();
    --_objectCount;
    // Freed last, when _owned and the count agree again.
    victim.reset();
}

// The order matters: OnDisabled runs for the active part of the tree, then OnDestroyed, both with
// the tree still linked; unlinking and freeing follow.
void Scene::DestroyNow(GameObject* go) {
    if (go->_activeInHierarchy) PropagateActive(go, false);
    CallDestroyed(go);
    if (go->_transform._parent) go->_transform.DetachFromParent();
    else RemoveRoot(go);
    DeleteObject(go);
}

void Scene::DestroyComponentNow(Component* c) {
    if (c->_destroyed) return;
    DisableComponent(c, true);
    if (c->_created) c->OnDestroyed();
    c->_destroyed = true;
    GameObject* go = c->_owner;
    auto it = std::find_if(go->_components.begin(), go->_components.end(), [c](const auto& p) { return p.get() == c; });
    if (it != go->_components.end()) {
        go->_components.erase(it);
        ++go->_componentsVersion;
    }
}

void Scene::EndFrame(double time) {
    _time = time;
    if (!_delayed.empty()) {
        for (std::size_t i = 0; i < _delayed.size();) {
            if (_delayed[i].at <= time) {
                Object* o = _delayed[i].target.Get();
                // The last entry takes this place, so i stays put to test it next.
                _delayed[i] = _delayed.back();
                _delayed.pop_back();
                if (o) Destroy(o);
            } else {
                ++i;
            }
        }
    }
    FlushDestruction();
    if (!_pendingLoad.empty()) {
        const std::string name = std::move(_pendingLoad);
        // Emptied before the load runs, so a LoadScene call from a hook or the builder is kept for
        // the next frame end.
        _pendingLoad.clear();
        UnloadScene();
        BuildScene(name);
    }
    if (!_asyncLoads.empty()) {
        // Each load takes one step per frame end; a finished one leaves the list.
        std::vector<std::shared_ptr<SceneLoad>> loads = _asyncLoads;
        for (const std::shared_ptr<SceneLoad>& load : loads) {
            if (load->_progress <= 0) {
                UnloadScene();
                load->_progress = 0.5f;
            } else {
                BuildScene(load->_name);
                load->_progress = 1;
                _asyncLoads.erase(std::find(_asyncLoads.begin(), _asyncLoads.end(), load));
            }
        }
    }
}

void Scene::FlushDestruction() {
    // Hooks may destroy more objects; these form another batch within the same frame end. A child
    // already freed with its parent reads as null.
    while (!_pendingDestroy.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(_pendingDestroy);
        for (const Ref<Object>& r : batch) {
            Object* o = r.Get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(c);
        }
    }
}

void Scene::UnloadScene() {
    std::vector<GameObject*> doomed;
    for (GameObject* root : _roots)
        if (!root->_persistent) doomed.push_back(root);
    for (GameObject* root : doomed) Destroy(root);
    FlushDestruction();
}

void Scene::BuildScene(const std::string& name) {
    auto it = SceneBuilders().find(name);
    if (it == SceneBuilders().end()) return;
    _name = name;
    // Holds the hooks back until the builder has returned and the scene is complete.
    BuildScope scope(*this);
    it->second(*this);
}

// Pending loads go first, then roots with their hooks, persistent or not. Objects still left in
// _owned are deleted without hooks.
void Scene::Clear() {
    _pendingLoad.clear();
    _asyncLoads.clear();
    while (!_roots.empty()) DestroyNow(_roots.back());
    while (!_pendingDestroy.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(_pendingDestroy);
        for (const Ref<Object>& r : batch)
            if (auto* go = dynamic_cast<GameObject*>(r.Get())) DestroyNow(go);
    }
    while (!_owned.empty()) DeleteObject(_owned.back().get()); // objects never rooted
    _startQueue.clear();
    _delayed.clear();
    _pendingActivation.clear();
}

// ---- Scenes --------------------------------------------------------------------------

void Scene::RegisterScene(const std::string& name, SceneBuilder builder) { SceneBuilders()[name] = std::move(builder); }
bool Scene::HasScene(const std::string& name) { return SceneBuilders().count(name) != 0; }

bool Scene::LoadScene(const std::string& name) {
    if (!HasScene(name)) return false;
    // A second call in the same frame replaces the first; the last name wins.
    _pendingLoad = name;
    return true;
}

std::shared_ptr<const SceneLoad> Scene::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) return nullptr;
    // The scene holds its own reference until the load is done, so the caller may drop the
    // returned one.
    _asyncLoads.push_back(std::make_shared<SceneLoad>(name));
    return _asyncLoads.back();
}

// ---- Application events ---------------------------------------------------------------

void Scene::ForEachLiveComponent(const std::function<void(Component&)>& fn) {
    struct Walk {
        static void Go(GameObject* g, const std::function<void(Component&)>& f) {
            if (!g->_activeInHierarchy || g->_pendingDestroy) return;
            for (std::size_t i = 0; i < g->_components.size(); ++i) {
                Component* c = g->_components[i].get();
                // Tests created, not enabled, so disabled components on active objects are called
                // too.
                if (c->_created && !c->_destroyed) f(*c);
            }
            for (std::size_t i = 0; i < g->_transform._children.size(); ++i) Go(g->_transform._children[i]->_owner, f);
        }
    };
    for (std::size_t i = 0; i < _roots.size(); ++i) Walk::Go(_roots[i], fn);
}

void Scene::BroadcastQuit() {
    ForEachLiveComponent([](Component& c) { c.OnApplicationQuit(); });
}
void Scene::BroadcastPause(bool paused) {
    ForEachLiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}
void Scene::BroadcastFocus(bool focused) {
    ForEachLiveComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

} // namespace arena
