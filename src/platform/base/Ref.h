#pragma once
// Weak, generation-checked reference to an Object. Cheap to copy (8 bytes),
// never keeps its target alive, and reads as empty once the target died.
#include <type_traits>

#include "platform/base/Object.h"

namespace arena {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            const Object* o = target;
            _slot = o->Slot();
            _generation = o->Generation();
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    // The target, or nullptr when there is none or it has been destroyed.
    T* Get() const {
        Object* o = Object::Resolve(_slot, _generation);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True when this Ref was set to an object at some point (alive or not).
    bool WasSet() const { return _slot != 0; }
    void Reset() { _slot = 0; _generation = 0; }

    bool operator==(const Ref& o) const { return _slot == o._slot && _generation == o._generation; }
    bool operator==(const T* p) const { return Get() == p; }

private:
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

} // namespace arena
