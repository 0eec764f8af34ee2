#pragma once

namespace tarla::testing {
// Heap allocations made so far in this test program: every operator new, and every allocation
// Bullet makes through its own allocator. The program replaces both to count them.
long long allocationCount();
}  // namespace tarla::testing
