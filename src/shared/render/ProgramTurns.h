#pragma once
#include <utility>
#include <vector>

namespace tarla {
class ComputeProgram;

// Which user set a compute program's values last. Values are program-wide, so users sharing one
// program (two snowfalls on the same kernels) take turns: each puts its own values back before
// its dispatch when another has had the program since. Kept by the engine context, so two
// engines in one process never mix their turns.
class ProgramTurns {
public:
    // The running engine's.
    static ProgramTurns& running();
    // Records `user` as the program's last user; true when it already was.
    bool claim(const ComputeProgram* program, const void* user);
    // A user going away leaves every program it held.
    void forget(const void* user);

private:
    std::vector<std::pair<const ComputeProgram*, const void*>> lastUser_;
};
}  // namespace tarla
