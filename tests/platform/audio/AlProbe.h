#pragma once
#include <AL/al.h>
#include "shared/Math.h"

namespace tarla::audiotest {
// What OpenAL holds, read back.
float sourceFloat(ALuint source, ALenum param);
int sourceInt(ALuint source, ALenum param);
vec3 sourcePosition(ALuint source);
vec3 listenerPosition();
float listenerGain();
// Forward ("at") then up.
void listenerOrientation(vec3& at, vec3& up);
}  // namespace tarla::audiotest
