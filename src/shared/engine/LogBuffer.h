#pragma once
// The runtime's side of the log: every line since start, kept for the dump.
#include <string>
#include <vector>

namespace tarla::Log {
enum class Level { Info, Error, Debug };
struct Line {
    Level level;
    std::string text;
};
// Main thread only, while no other thread logs; snapshot() is safe at any time.
const std::vector<Line>& lines();
std::vector<Line> snapshot();
// Whether lines also go to stderr (tests turn it off to keep their output readable).
void setEcho(bool echo);
void clear();
const char* levelName(Level level);
}  // namespace tarla::Log
