#pragma once
// Counts global operator new calls while a CountAllocations scope is open.
#include <cstddef>

namespace arena::test {

std::size_t AllocationCount();
void SetAllocationCounting(bool on);

struct CountAllocations {
    CountAllocations() { SetAllocationCounting(true); }
    ~CountAllocations() { SetAllocationCounting(false); }
};

} // namespace arena::test
