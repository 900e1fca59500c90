/*
 * Turns changes to a node's active flag and component list into calls on its Scene, which runs the
 * hooks. SetActive and SetEnabled store the own flag first and then call the Scene if the
 * effective state has to follow. AttachComponent takes ownership before it reports the component
 * to the Scene.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"

namespace arena {

GameObject::GameObject(Scene* scene, std::string name) : _scene(scene), _name(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) { _layer = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

void GameObject::SetLayerRecursive(int layer) {
    SetLayer(layer);
    for (Transform* c : _transform.Children()) c->Owner()->SetLayerRecursive(layer);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // Under an inactive parent only the own flag changes; PropagateActive reads it when the parent
    // becomes active.
    const Transform* parent = _transform.Parent();
    const bool parentActive = parent ? parent->Owner()->ActiveInHierarchy() : true;
    if (parentActive && _activeInHierarchy != active) _scene->PropagateActive(this, active);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner must be set before OnAttached, which reads it and may run OnCreated at once.
    raw->_owner = this;
    _components.push_back(std::move(c));
    ++_componentsVersion;
    _scene->OnAttached(raw);
}

Transform& Component::GetTransform() const { return _owner->GetTransform(); }
Scene& Component::GetScene() const { return _owner->GetScene(); }

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Before OnCreated only the flag is kept; ActivateComponent reads it later.
    if (!_created || _destroyed || !_owner->ActiveInHierarchy()) return;
    if (enabled) _owner->GetScene().EnableComponent(this);
    else _owner->GetScene().DisableComponent(this, false);
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (_destroyed || !_owner->ActiveInHierarchy()) return {};
    return _owner->GetScene().Sequences().Start(this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle& handle) {
    if (handle) _owner->GetScene().Sequences().Stop(handle);
    handle = {};
}

void Component::StopAllSequences() { _owner->GetScene().Sequences().StopAll(this); }

} // namespace arena
