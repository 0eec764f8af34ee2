#include "shared/Log.h"
#include <cstdio>
#include "shared/engine/LogBuffer.h"

namespace tarla::Log {
namespace {
std::vector<Line>& buffer() {
    static std::vector<Line> lines;
    return lines;
}
bool echo = true;

void add(Level level, std::string_view text) {
    buffer().push_back({level, std::string(text)});
    if (echo)
        std::fprintf(stderr, "%s: %.*s\n", level == Level::Error ? "error" : "info", int(text.size()), text.data());
}
}  // namespace

void info(std::string_view text) { add(Level::Info, text); }
void error(std::string_view text) { add(Level::Error, text); }
const std::vector<Line>& lines() { return buffer(); }
void setEcho(bool e) { echo = e; }
void clear() { buffer().clear(); }
const char* levelName(Level level) { return level == Level::Error ? "error" : "info"; }
}  // namespace tarla::Log
