#pragma once
// A named node of the scene: tag, layer, active flag, transform and components.
// Objects are owned by their Scene; hold them through Ref<GameObject>.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace arena {

class GameObject : public Object {
public:
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    // Physics layer, 0 to 31.
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    // Sets the layer of this object and every descendant.
    void SetLayerRecursive(int layer);

    // Own flag, whatever the parents say.
    bool ActiveSelf() const { return _activeSelf; }
    // Own flag and every ancestor's.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }
    // Destroy was called; the object still exists until the end of the frame.
    bool IsDestroyed() const { return _pendingDestroy; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }

    // Component look-ups. T may be an interface: any component that is a T counts.
    template <typename T> T* GetComponent() const {
        for (const auto& c : _components)
            if (!c->_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T> void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components)
            if (!c->_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    // This object first, then its descendants depth first.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform.Children())
            if (T* t = child->Owner()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        GetComponents(out);
        for (Transform* child : _transform.Children())
            child->Owner()->GetComponentsInChildren(out, includeInactive);
    }
    // This object first, then its ancestors.
    template <typename T> T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->_transform.Parent() ? g->_transform.Parent()->Owner() : nullptr)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    // Changes whenever a component is added or removed.
    std::uint32_t ComponentsVersion() const { return _componentsVersion; }

    ~GameObject() override;

private:
    friend class Scene;
    friend class Transform;
    GameObject(Scene* scene, std::string name);
    void AttachComponent(std::unique_ptr<Component> c);

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _pendingDestroy = false;
    bool _persistent = false;
    std::size_t _ownedIndex = 0;
    Transform _transform{this};
    std::vector<std::unique_ptr<Component>> _components;
    std::uint32_t _componentsVersion = 0;
};

template <typename T> T* Component::GetComponent() const { return _owner->GetComponent<T>(); }

} // namespace arena
