/*
 * Replaces the program's global operator new and delete with versions over malloc and free,
 * counting allocations while the switch is on. The count is never reset, so callers compare two
 * readings.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_counting{false};
std::atomic<std::size_t> g_count{0};
} // namespace

namespace arena::test {
std::size_t AllocationCount() { return g_count.load(); }
void SetAllocationCounting(bool on) { g_counting = on; }
} // namespace arena::test

void* operator new(std::size_t size) {
    if (g_counting) ++g_count;
    // malloc(0) may return null, which would look like exhausted memory.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
