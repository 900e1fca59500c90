// Counts global operator new calls while counting is on, for the tests that
// a steady state allocates nothing. Counting is per thread: only the thread
// that switched it on is counted (the frame's), not the workers beside it
// (an HTTP client's, a test collector's). Under AddressSanitizer, which owns
// operator new, counting does not work and the tests skip.
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
thread_local bool g_counting = false;
std::atomic<long> g_count{0};
} // namespace

namespace arena::test {
long AllocationCount() { return g_count.load(); }
void SetAllocationCounting(bool on) { g_counting = on; }
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer owns operator new; replacing it breaks its bookkeeping.
bool AllocationCountingWorks() { return false; }
} // namespace arena::test
#else
bool AllocationCountingWorks() { return true; }
} // namespace arena::test

void* operator new(std::size_t size) {
    if (g_counting) ++g_count;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif
