#pragma once
// The live render components of one kind, for the RenderSystem to walk. A
// component joins when enabled on an active object and leaves when disabled
// or destroyed, so the lists never hold a dead pointer. Removal is O(1)
// (swap with the last) unless the list keeps its order.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace arena {

template <typename T> class RenderList;

// Base of the render components: remembers where it sits in its list.
class RenderComponent : public Component {
private:
    template <typename T> friend class RenderList;
    int _listIndex = -1;
};

template <typename T>
class RenderList {
public:
    explicit RenderList(bool keepOrder = false) : _keepOrder(keepOrder) {}

    void Add(T* item) {
        RenderComponent* rc = item;
        if (rc->_listIndex >= 0) return;
        rc->_listIndex = static_cast<int>(_items.size());
        _items.push_back(item);
        ++_version;
    }
    void Remove(T* item) {
        RenderComponent* rc = item;
        const int i = rc->_listIndex;
        if (i < 0 || i >= static_cast<int>(_items.size()) || _items[static_cast<std::size_t>(i)] != item) return;
        if (_keepOrder) {
            _items.erase(_items.begin() + i);
            for (std::size_t k = static_cast<std::size_t>(i); k < _items.size(); ++k)
                static_cast<RenderComponent*>(_items[k])->_listIndex = static_cast<int>(k);
        } else {
            _items[static_cast<std::size_t>(i)] = _items.back();
            static_cast<RenderComponent*>(_items[static_cast<std::size_t>(i)])->_listIndex = i;
            _items.pop_back();
        }
        rc->_listIndex = -1;
        ++_version;
    }
    bool Contains(const T* item) const {
        const RenderComponent* rc = item;
        return rc->_listIndex >= 0 && rc->_listIndex < static_cast<int>(_items.size()) &&
               _items[static_cast<std::size_t>(rc->_listIndex)] == item;
    }
    // Marks a change of a member that matters to cached data (static batches).
    void Touch() { ++_version; }

    const std::vector<T*>& Items() const { return _items; }
    std::uint64_t Version() const { return _version; }

private:
    std::vector<T*> _items;
    std::uint64_t _version = 0;
    bool _keepOrder;
};

class MeshRenderer;
class Camera;
class DirectionalLight;
class PictureRenderer;
class TextLabel3D;
class ParticleSystem;
class Outline;
class ScreenTint;

// Every live render component of the process, by kind.
struct RenderRegistry {
    RenderList<MeshRenderer> staticMeshes;
    RenderList<MeshRenderer> dynamicMeshes;
    RenderList<Camera> cameras{true}; // in the order they were enabled
    RenderList<DirectionalLight> lights{true};
    RenderList<PictureRenderer> pictures;
    RenderList<TextLabel3D> labels;
    RenderList<ParticleSystem> particles;
    RenderList<Outline> outlines;
    RenderList<ScreenTint> tints{true};

    static RenderRegistry& Get();
};

} // namespace arena
