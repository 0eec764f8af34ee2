/*
 * Replaces the global operator new and delete, so allocations made through them are tallied before
 * the memory is requested. Each new form goes through one of two helpers, plain or aligned, which
 * call count() and return null on failure; the throwing forms pass that null to orThrow, the
 * nothrow forms hand it back. Deletes are not counted, so the totals only grow, and a caller
 * measures a stretch of code by the difference between two readings.
 */
#include "CountingAllocator.h"
#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> allAllocations{0};
// Needs no atomic, since each thread touches only its own copy.
thread_local long long threadAllocations = 0;
std::atomic<void (*)()> hook{nullptr};

void count() noexcept {
    allAllocations.fetch_add(1, std::memory_order_relaxed);
    ++threadAllocations;
    // Runs after both counters are raised, so a hook that reads them sees this allocation
    // included. A hook that used operator new would re-enter count() without end.
    if (auto h = hook.load(std::memory_order_relaxed)) h();
}

void* allocate(std::size_t size) noexcept {
    count();
    // malloc(0) may return null, which orThrow would take for exhausted memory.
    return std::malloc(size == 0 ? 1 : size);
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
    count();
    const auto align = static_cast<std::size_t>(alignment);
    // Size 100 with alignment 64 gives 163 / 64 * 64 = 128; size 0 stays 0, so the next line asks
    // for one whole alignment unit instead.
    const std::size_t rounded = (size + align - 1) / align * align;  // aligned_alloc wants a multiple
    return std::aligned_alloc(align, rounded == 0 ? align : rounded);
}

void* orThrow(void* p) {
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
}  // namespace

namespace tarla::testing {
long long heapAllocations() { return allAllocations.load(std::memory_order_relaxed); }
long long threadHeapAllocations() { return threadAllocations; }
void setAllocationHook(void (*h)()) { hook.store(h, std::memory_order_relaxed); }
void* countedAllocate(std::size_t size) noexcept { return allocate(size); }
}  // namespace tarla::testing

void* operator new(std::size_t size) { return orThrow(allocate(size)); }
void* operator new[](std::size_t size) { return orThrow(allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return orThrow(allocateAligned(size, a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return orThrow(allocateAligned(size, a)); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocateAligned(size, a);
}
// Memory from malloc and aligned_alloc is released alike by free, so the delete forms ignore size
// and alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
