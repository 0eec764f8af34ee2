#include "shared/Routine.h"
#include "shared/Time.h"

namespace tarla {
void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wakeAt = Time::time() + seconds;
    h.promise().wakeFrame = Time::frameCount() + 1;
}
}  // namespace tarla
