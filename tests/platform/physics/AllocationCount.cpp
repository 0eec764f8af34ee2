// Replaces every global operator new / delete with counting ones over malloc / free (all forms
// together, so memory never crosses between this allocator and a sanitizer's), and gives Bullet
// counting allocation functions before any Bullet object exists.
#include "AllocationCount.h"
#include <atomic>
#include <cstdlib>
#include <new>
#include <LinearMath/btAlignedAllocator.h>

namespace {
// Constant initialisation sets this to zero before any static constructor runs, so allocations
// made by those constructors are counted and not reset later.
std::atomic<long long> g_allocations{0};

void* allocate(std::size_t size) noexcept {
    // Relaxed order is enough: only the total matters, and no other memory is published through
    // it.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which orThrow would take for a failure.
    return std::malloc(size == 0 ? 1 : size);
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc is given a multiple of the alignment: 20 bytes at 16 become 35 / 16 * 16 = 32.
    // A size of zero becomes one whole alignment unit.
    const std::size_t rounded = (size + align - 1) / align * align;
    return std::aligned_alloc(align, rounded == 0 ? align : rounded);
}

// Separates the throwing forms from the nothrow ones. A failed request has already been counted by
// then.
void* orThrow(void* p) {
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

// Goes to allocate and not to operator new, so Bullet gets null on failure and no exception passes
// through it.
void* bulletAllocate(size_t size) { return allocate(size); }
void bulletFree(void* p) { std::free(p); }

const bool bulletCounted = [] {
    btAlignedAllocSetCustom(bulletAllocate, bulletFree);
    return true;
}();
}  // namespace

namespace tarla::testing {
// The total never falls when memory is freed, so measure a stretch of code by the difference of
// two readings.
long long allocationCount() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace tarla::testing

void* operator new(std::size_t size) { return orThrow(allocate(size)); }
void* operator new[](std::size_t size) { return orThrow(allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return orThrow(allocateAligned(size, a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return orThrow(allocateAligned(size, a)); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return allocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return allocateAligned(size, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
// Memory from aligned_alloc is released with plain free, so the aligned forms need no separate
// path.
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
