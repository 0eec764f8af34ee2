// Bullet allocates through its own functions: point them at the counting allocator before any
// Bullet object exists, so the allocation counts see Bullet's allocations too.
#include <LinearMath/btAlignedAllocator.h>
#include <cstdlib>
#include "CountingAllocator.h"

namespace {
void* bulletAllocate(size_t size) { return tarla::testing::countedAllocate(size); }
void bulletFree(void* p) { std::free(p); }

const bool bulletCounted = [] {
    btAlignedAllocSetCustom(bulletAllocate, bulletFree);
    return true;
}();
}  // namespace
