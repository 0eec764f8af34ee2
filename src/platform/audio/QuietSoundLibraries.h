#pragma once

namespace tarla {
// Keeps the sound libraries from printing their own faults on stderr (ALSA's "cannot find card"
// and OpenAL's "Could not open playback device" lines on a machine without a sound card): the
// audio system says in one line of its own what came of opening the device. Call before the
// first OpenAL call; once is enough, more calls do nothing. An OpenAL Soft log level the environment
// sets (ALSOFT_LOGLEVEL) is kept.
void quietSoundLibraries();
}  // namespace tarla
