/*
 * Asks OpenAL directly for the state of a source or of the listener. Most results start from
 * values such as -1 or -999, so a query that writes nothing shows up in a comparison. Positions
 * come back in OpenAL's axes, unconverted.
 */
#include "AlProbe.h"

namespace tarla::audiotest {
float sourceFloat(ALuint source, ALenum param) {
    ALfloat v = -1.0f;
    alGetSourcef(source, param, &v);
    return v;
}

int sourceInt(ALuint source, ALenum param) {
    ALint v = -1;
    alGetSourcei(source, param, &v);
    return v;
}

vec3 sourcePosition(ALuint source) {
    vec3 p(-999.0f);
    alGetSource3f(source, AL_POSITION, &p.x, &p.y, &p.z);
    return p;
}

vec3 listenerPosition() {
    vec3 p(-999.0f);
    alGetListener3f(AL_POSITION, &p.x, &p.y, &p.z);
    return p;
}

float listenerGain() {
    ALfloat g = -1.0f;
    alGetListenerf(AL_GAIN, &g);
    return g;
}

void listenerOrientation(vec3& at, vec3& up) {
    ALfloat o[6] = {};
    alGetListenerfv(AL_ORIENTATION, o);
    at = vec3(o[0], o[1], o[2]);
    up = vec3(o[3], o[4], o[5]);
}
}  // namespace tarla::audiotest
