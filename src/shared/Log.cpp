#include "shared/Log.h"
#include <cstdio>
#include <mutex>
#include "shared/engine/LogBuffer.h"

namespace tarla::Log {
namespace {
// Process-wide on purpose: the log is the process's record (stderr and the dump), whichever
// engine or thread wrote a line.
std::vector<Line>& buffer() {
    static std::vector<Line> lines;
    return lines;
}
bool echo = true;
// Lines may come from a worker thread (the app-services check's continuation).
std::mutex mutex;

void add(Level level, std::string_view text) {
    std::lock_guard lock(mutex);
    buffer().push_back({level, std::string(text)});
    if (echo)
        std::fprintf(stderr, "%s: %.*s\n", level == Level::Error ? "error" : "info", int(text.size()), text.data());
}
}  // namespace

void info(std::string_view text) { add(Level::Info, text); }
void error(std::string_view text) { add(Level::Error, text); }
const std::vector<Line>& lines() { return buffer(); }
std::vector<Line> snapshot() {
    std::lock_guard lock(mutex);
    return buffer();
}
void setEcho(bool e) { echo = e; }
void clear() {
    std::lock_guard lock(mutex);
    buffer().clear();
}
const char* levelName(Level level) { return level == Level::Error ? "error" : "info"; }
}  // namespace tarla::Log
