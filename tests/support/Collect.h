#pragma once
// Tests (and benchmarks) that gather the faults of several reads in one list, or keep the fault
// of one read beside its value, the way they assert on them.
#include <string>
#include <utility>
#include "shared/DataResult.h"

namespace tarla {
// The value, or an empty one with the faults added to `into`.
template <class T> T collect(DataResult<T>&& result, DataErrors& into) {
    appendErrors(into, result);
    if (!result) return T{};
    return std::move(result).value();
}
inline bool collect(Checked&& result, DataErrors& into) {
    appendErrors(into, result);
    return result.ok();
}
// The value, or an empty one with the first fault in `into`. Not inlined: GCC 12 then takes the
// result's fault list for one on the stack and warns about freeing it.
template <class T> [[gnu::noinline]] T collect(DataResult<T>&& result, DataError& into) {
    if (!result) {
        into = result.error();
        return T{};
    }
    return std::move(result).value();
}
[[gnu::noinline]] inline bool collect(Checked&& result, DataError& into) {
    if (!result) into = result.error();
    return result.ok();
}
// The value, or an empty one with the line the user sees of the first fault in `into`.
template <class T> T collect(DataResult<T>&& result, std::string& into) {
    if (!result) {
        into = result.error().text();
        return T{};
    }
    return std::move(result).value();
}
inline bool collect(Checked&& result, std::string& into) {
    if (!result) into = result.error().text();
    return result.ok();
}
// True with the value in `out` (left as it was otherwise), the faults in `into`.
template <class T, class Sink> bool collect(DataResult<T>&& result, T& out, Sink& into) {
    if (!result) return collect(Checked(std::move(result)), into);
    out = std::move(result).value();
    return true;
}
}  // namespace tarla
