// Users sharing one compute program take turns: a claim says whether anyone else has had the
// program since, and the turns belong to the running engine.
#include <gtest/gtest.h>
#include "shared/engine/EngineContext.h"
#include "shared/render/ProgramTurns.h"

namespace tarla::test {
namespace {
const auto* programA = reinterpret_cast<const ComputeProgram*>(0x10);
const auto* programB = reinterpret_cast<const ComputeProgram*>(0x20);
const int first = 1, second = 2;

TEST(ProgramTurns, AClaimSaysWhetherTheProgramIsStillTheUsersOwn) {
    ProgramTurns turns;
    EXPECT_TRUE(turns.claim(programA, &first)) << "a program nobody used holds no one else's values";
    EXPECT_TRUE(turns.claim(programA, &first));
    EXPECT_FALSE(turns.claim(programA, &second)) << "the first user's values are on it";
    EXPECT_TRUE(turns.claim(programB, &first)) << "each program has its own last user";
    EXPECT_FALSE(turns.claim(programA, &first));
    turns.forget(&first);
    EXPECT_TRUE(turns.claim(programB, &second)) << "a forgotten user holds no program";
}

TEST(ProgramTurns, EachEngineKeepsItsOwnTurns) {
    EngineContext one, two;
    {
        EngineContext::Use use(one);
        EXPECT_TRUE(ProgramTurns::running().claim(programA, &first));
    }
    EngineContext::Use use(two);
    EXPECT_TRUE(ProgramTurns::running().claim(programA, &second)) << "the other engine's user is not this one's";
    EXPECT_EQ(&ProgramTurns::running(), &two.programTurns);
}
}  // namespace
}  // namespace tarla::test
