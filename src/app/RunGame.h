#pragma once
#include <string>
#include "platform/runtime/Options.h"

namespace tarla {
// Plays the game in a window or headless, as the options say; returns the exit code.
int runGame(const Options& options, const std::string& assetsRoot);
}  // namespace tarla
