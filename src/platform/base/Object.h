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
    static Object* Resolve(std::uint32_t slot, std::uint32_t generation) {
        if (slot == 0 || slot >= s_slotCount) return nullptr;
        const Entry& e = s_entries[slot];
        return e.generation == generation ? e.object : nullptr;
    }
    // Number of live objects (for tests and leak checks).
    static std::size_t LiveCount();

    struct Entry {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };

private:
    // The table's entries as they are now (every weak reference reads them):
    // set again whenever the table grows.
    static inline const Entry* s_entries = nullptr;
    static inline std::uint32_t s_slotCount = 0;

    std::uint32_t _slot;
    std::uint32_t _generation;
};

} // namespace arena
