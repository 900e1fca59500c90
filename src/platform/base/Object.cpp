#include "platform/base/Object.h"

#include <vector>

namespace arena {

namespace {
using SlotEntry = Object::Entry;
struct SlotTable {
    std::vector<SlotEntry> entries{SlotEntry{}}; // slot 0 is never used: a null Ref
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
};
// Never destroyed: objects held in other statics may die after it would.
SlotTable& Table() {
    static SlotTable* table = new SlotTable();
    return *table;
}
} // namespace

Object::Object() {
    SlotTable& t = Table();
    if (!t.freeSlots.empty()) {
        _slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        _slot = static_cast<std::uint32_t>(t.entries.size());
        t.entries.push_back({});
        s_entries = t.entries.data();
        s_slotCount = static_cast<std::uint32_t>(t.entries.size());
    }
    SlotEntry& e = t.entries[_slot];
    e.object = this;
    _generation = e.generation;
    ++t.live;
}

Object::~Object() {
    SlotTable& t = Table();
    SlotEntry& e = t.entries[_slot];
    e.object = nullptr;
    ++e.generation;
    t.freeSlots.push_back(_slot);
    --t.live;
}

std::size_t Object::LiveCount() { return Table().live; }

} // namespace arena
