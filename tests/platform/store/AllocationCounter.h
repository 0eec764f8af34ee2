#pragma once

namespace tarla::store::test {

// Number of operator new calls (every form) made so far in this test program. The program replaces the
// global allocation functions to count them.
long long newCallCount();

}  // namespace tarla::store::test
