#pragma once
// Gives each finger on the screen a small pointer id for the event system:
// SDL names a finger by its device and a 64-bit id that may be any number
// and is reused after the finger lifts. A new finger takes the lowest free
// slot, 0 to kMaxFingers - 1, and keeps it until it lifts.
#include <cstdint>

namespace arena {

class FingerSlots {
public:
    static constexpr int kMaxFingers = 10;

    // Slot of a finger going down: its old slot if it is still held (a lost
    // up event), else the lowest free one; -1 when every slot is taken.
    int Press(std::int64_t device, std::int64_t finger);
    // Slot of a held finger, or -1.
    int Find(std::int64_t device, std::int64_t finger) const;
    // Frees the finger's slot and returns it, or -1 when it was not held.
    int Release(std::int64_t device, std::int64_t finger);
    void Clear();
    int HeldCount() const;

private:
    struct Slot {
        bool held = false;
        std::int64_t device = 0;
        std::int64_t finger = 0;
    };
    Slot _slots[kMaxFingers];
};

} // namespace arena
