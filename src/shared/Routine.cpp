/*
 * Stamps a waiting routine's promise with the earliest game time and frame for resuming.
 */
#include "shared/Routine.h"
#include "shared/Time.h"

namespace tarla {
void WaitGameTime::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wakeAt = Time::gameTime() + seconds;
    h.promise().wakeFrame = Time::frameNumber() + 1;
}
}  // namespace tarla
