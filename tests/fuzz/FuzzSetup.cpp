#include "FuzzSetup.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include "shared/Log.h"
#include "shared/engine/EngineContext.h"
#include "shared/engine/LogBuffer.h"

namespace tarla::fuzz {
namespace {
// A fuzz run reads files as the game does, but outside any engine's frame: the engine code a
// reader reaches (a sound clip letting go of its sound, the log) finds this context running. It is
// made before the target's first input and lasts for the process; a target that makes an engine
// runs that engine's context inside it.
struct RunningContext {
    EngineContext context;
    EngineContext::Use running{context};
};
RunningContext& runningContext() {
    static RunningContext r;
    return r;
}
const bool contextRunning = (runningContext(), true);
}  // namespace

void quietLog() { Log::setEcho(false); }
void forgetLog() { Log::clear(); }

std::string scratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path dir =
        std::filesystem::path(tmp && tmp[0] ? tmp : "/tmp") / ("tarla-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

void writeFile(const std::string& path, const void* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

const std::string& shippedAssetsCopy() {
    static const std::string root = [] {
        const std::string copy = scratchFolder() + "/assets";
        std::filesystem::remove_all(copy);
        std::filesystem::copy(TARLA_SOURCE_ASSETS, copy, std::filesystem::copy_options::recursive);
        return copy;
    }();
    return root;
}
}  // namespace tarla::fuzz
