/*
 * Maps device and finger pairs to slots by scanning a small fixed array. A slot's ids count only
 * while its held flag is set, so Release and Clear just drop the flag.
 */
#include "platform/input/FingerSlots.h"

namespace arena {

int FingerSlots::Find(std::int64_t device, std::int64_t finger) const {
    for (int i = 0; i < kMaxFingers; ++i)
        if (_slots[i].held && _slots[i].device == device && _slots[i].finger == finger) return i;
    return -1;
}

int FingerSlots::Press(std::int64_t device, std::int64_t finger) {
    if (const int held = Find(device, finger); held >= 0) return held;
    // Scanning from 0 gives the lowest free slot: with 0 and 2 held, the next finger gets 1.
    for (int i = 0; i < kMaxFingers; ++i)
        if (!_slots[i].held) {
            _slots[i] = {true, device, finger};
            return i;
        }
    return -1;
}

int FingerSlots::Release(std::int64_t device, std::int64_t finger) {
    const int i = Find(device, finger);
    if (i >= 0) _slots[i].held = false;
    return i;
}

void FingerSlots::Clear() {
    for (Slot& s : _slots) s.held = false;
}

int FingerSlots::HeldCount() const {
    int n = 0;
    for (const Slot& s : _slots) n += s.held ? 1 : 0;
    return n;
}

} // namespace arena
