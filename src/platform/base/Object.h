#pragma once
// Base of everything a weak reference can point at: scene objects, components
// and loaded assets. Each live Object owns one slot of a process-wide table;
// the slot's generation changes when the object dies, so a Ref<T> taken
// earlier can tell that its target is gone without owning it.
#include <cstdint>
#include <string>

namespace arena {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique while the object lives; never reused for another live object.
    std::uint32_t Slot() const { return _slot; }
    std::uint32_t Generation() const { return _generation; }

    // Looks up a live object by slot and generation; nullptr when it died.
    static Object* Resolve(std::uint32_t slot, std::uint32_t generation);
    // Number of live objects (for tests and leak checks).
    static std::size_t LiveCount();

private:
    std::uint32_t _slot;
    std::uint32_t _generation;
};

} // namespace arena
