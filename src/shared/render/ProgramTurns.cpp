/*
 * Keeps one entry per compute program with the user that claimed it last, so a claim can tell
 * whether the program has changed hands.
 */
#include "shared/render/ProgramTurns.h"
#include "shared/engine/EngineContext.h"

namespace tarla {
ProgramTurns& ProgramTurns::running() { return EngineContext::running().programTurns; }

bool ProgramTurns::claim(const ComputeProgram* program, const void* user) {
    for (auto& [p, u] : lastUser_)
        if (p == program) {
            const bool same = u == user;
            u = user;
            return same;
        }
    // With no recorded user to displace, a program's first claim also returns true.
    lastUser_.emplace_back(program, user);
    return true;
}

void ProgramTurns::forget(const void* user) {
    std::erase_if(lastUser_, [&](const auto& entry) { return entry.second == user; });
}
}  // namespace tarla
