#include "shared/Log.h"
#include <cstdio>
#include <cstdlib>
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

bool echoDebug() {
    static const bool on = [] {
        const char* v = std::getenv("TARLA_LOG_DEBUG");
        return v && *v && std::string_view(v) != "0";
    }();
    return on;
}

void add(Level level, std::string_view text) {
    std::lock_guard lock(mutex);
    buffer().push_back({level, std::string(text)});
    if (echo && (level != Level::Debug || echoDebug()))
        std::fprintf(stderr, "%s: %.*s\n", levelName(level), int(text.size()), text.data());
}
}  // namespace

void info(std::string_view text) { add(Level::Info, text); }
void error(std::string_view text) { add(Level::Error, text); }
void debug(std::string_view text) { add(Level::Debug, text); }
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
const char* levelName(Level level) {
    switch (level) {
        case Level::Error: return "error";
        case Level::Debug: return "debug";
        case Level::Info: break;
    }
    return "info";
}
}  // namespace tarla::Log
