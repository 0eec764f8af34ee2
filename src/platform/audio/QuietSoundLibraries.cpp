#include "platform/audio/QuietSoundLibraries.h"
#include <dlfcn.h>
#include <cstdlib>

namespace tarla {
namespace {
// ALSA's error handler type: file, line, function, error number, printf format and arguments.
extern "C" void silentAlsaHandler(const char*, int, const char*, int, const char*, ...) {}
using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaHandler = int (*)(AlsaHandler);
}  // namespace

void quietSoundLibraries() {
    static const bool done = [] {
        // OpenAL Soft reads its log level at its first call: 0 logs nothing.
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        // OpenAL loads ALSA itself when it tries that backend; loading it first (it stays loaded,
        // the same library OpenAL gets) lets the handler be set. No ALSA, nothing to quiet.
        if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL))
            if (auto set = reinterpret_cast<SetAlsaHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(silentAlsaHandler);
        return true;
    }();
    (void)done;
}
}  // namespace tarla
