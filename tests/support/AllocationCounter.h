#pragma once
// Counts global operator new calls made on this thread while counting is on.
namespace arena::test {

long AllocationCount();
void SetAllocationCounting(bool on); // for the calling thread
// False where the count cannot be taken (sanitizer builds): skip then.
bool AllocationCountingWorks();

struct CountAllocations {
    CountAllocations() { SetAllocationCounting(true); }
    ~CountAllocations() { SetAllocationCounting(false); }
};

} // namespace arena::test
