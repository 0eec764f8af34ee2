#pragma once
#include <cstddef>

// Counts heap allocations: a program that links this replaces every global operator new / delete
// with counting ones over malloc / free (all forms together, so memory never crosses between this
// allocator and a sanitizer's). Tests and benchmarks use it to show that the steady state of a
// frame allocates nothing.
namespace tarla::testing {
// Allocations made so far by every thread of the program.
long long heapAllocations();
// Allocations made so far by the calling thread (a GPU driver's own threads do not count).
long long threadHeapAllocations();
// Called at every allocation, on the allocating thread (a benchmark prints a backtrace); null
// for none. It must not allocate.
void setAllocationHook(void (*hook)());
// A counted malloc, for libraries with their own allocation hooks (Bullet).
void* countedAllocate(std::size_t size) noexcept;
}  // namespace tarla::testing
