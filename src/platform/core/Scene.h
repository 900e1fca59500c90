#pragma once
// The scene: owns every GameObject, runs the component hooks in frame order,
// destroys objects at the end of the frame, and loads named scenes.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/core/GameObject.h"
#include "platform/core/SequenceScheduler.h"

namespace arena {

// A scene load started by Scene::LoadSceneAsync, shared by the scene and
// whoever waits for it. The load runs over two frame ends: the old scene's
// objects go at the end of the frame that asked (Progress 0.5), the new scene
// is built at the end of the next one (Progress 1, IsDone).
class SceneLoad {
public:
    explicit SceneLoad(std::string name) : _name(std::move(name)) {}
    const std::string& SceneName() const { return _name; }
    // 0 when asked, 0.5 once the old scene is gone, 1 when the new one is built.
    float Progress() const { return _progress; }
    bool IsDone() const { return _progress >= 1; }

private:
    friend class Scene;
    std::string _name;
    float _progress = 0;
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new, active, empty object under `parent` (nullptr: a scene root).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);

    // Destroys a GameObject (with its children) or a Component at the end of
    // the frame, or `delay` seconds of game time from now. Code after the
    // call still runs and the target stays valid until then.
    void Destroy(Object* target, float delay = 0);
    // Keeps a root object (and its children) alive through LoadScene.
    void DontDestroyOnLoad(GameObject* object);

    // First component of type T on an active object, roots in sibling order,
    // each searched depth first.
    template <typename T> T* FindFirstObjectOfType() const {
        for (GameObject* root : _roots)
            if (T* t = root->GetComponentInChildren<T>(false)) return t;
        return nullptr;
    }
    // First active object with this name, searched the same way.
    GameObject* Find(const std::string& name) const;
    const std::vector<GameObject*>& Roots() const { return _roots; }
    std::size_t ObjectCount() const { return _objectCount; }

    // Named scenes are built by code.
    using SceneBuilder = std::function<void(Scene&)>;
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static bool HasScene(const std::string& name);
    // At the end of this frame: destroys every object not kept with
    // DontDestroyOnLoad, then builds the named scene. Returns false for an
    // unknown name.
    bool LoadScene(const std::string& name);
    // The same replacement spread over two frame ends (see SceneLoad), for a
    // caller that waits on it, say behind a loading screen. Loads asked for
    // while others run go in order, each at its own pace: a later one
    // replaces what an earlier one built. nullptr for an unknown name.
    std::shared_ptr<const SceneLoad> LoadSceneAsync(const std::string& name);
    const std::string& Name() const { return _name; }

    // While a build scope is open, OnCreated / OnEnabled of new components
    // wait until the outermost scope closes, so that a template's hooks see
    // the whole template.
    class BuildScope {
    public:
        explicit BuildScope(Scene& scene);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    private:
        Scene& _scene;
    };

    SequenceScheduler& Sequences() { return _sequences; }

    // ---- Frame steps, called by the Engine in this order. ----
    void RunPhysicsStepHooks();
    void RunFirstFrameHooks();
    void RunFrameHooks();
    void RunSequences(double time, std::uint64_t frame) { _sequences.Step(time, frame); }
    void RunAfterFrameHooks();
    // End of frame: due delayed destructions, pending destructions, scene load.
    void EndFrame(double time);

    // Application events, to every created component of an active object.
    void BroadcastQuit();
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void ForEachLiveComponent(const std::function<void(Component&)>& fn);

    // Destroys every object now, persistent ones included (shutdown, tests).
    void Clear();

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    enum HookList { kFrameList = 0, kAfterFrameList = 1, kPhysicsList = 2 };

    void OnAttached(Component* c);
    void ActivateComponent(Component* c);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c, bool stopSequences);
    void PropagateActive(GameObject* go, bool active);
    void Register(Component* c);
    void Unregister(Component* c);
    void RunList(HookList list, void (Component::*hook)());
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void CallDestroyed(GameObject* go);
    void DeleteObject(GameObject* go);
    void FlushPendingActivations();
    void RemoveRoot(GameObject* go);
    void AddRoot(GameObject* go, int index = -1);
    void FlushDestruction();
    void UnloadScene();
    void BuildScene(const std::string& name);

    std::vector<GameObject*> _roots;
    std::vector<std::unique_ptr<GameObject>> _owned;
    std::size_t _objectCount = 0;
    std::vector<Component*> _lists[3];
    bool _listDirty[3] = {false, false, false};
    int _iterating[3] = {0, 0, 0};
    std::vector<Ref<Component>> _startQueue;
    std::vector<Ref<Object>> _pendingDestroy;
    struct Delayed {
        double at;
        Ref<Object> target;
    };
    std::vector<Delayed> _delayed;
    std::vector<Ref<Component>> _pendingActivation;
    int _buildDepth = 0;
    std::string _name;
    std::string _pendingLoad;
    std::vector<std::shared_ptr<SceneLoad>> _asyncLoads;
    double _time = 0;
    SequenceScheduler _sequences;
};

} // namespace arena
