/*
 * Draws numbers from the running EngineContext's one generator, so every draw shifts the ones
 * after it.
 */
#include "shared/Random.h"
#include <random>
#include "shared/engine/EngineContext.h"

namespace tarla::Random {
namespace {
std::mt19937& generator() { return EngineContext::running().random; }
}  // namespace

float between(float min, float max) {
    // An empty or reversed range returns min without using up a draw.
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(generator());
}
int between(int min, int max) {
    if (max <= min) return min;
    // The distribution includes its upper bound, hence max - 1.
    return std::uniform_int_distribution<int>(min, max - 1)(generator());
}
void seed(unsigned value) { generator().seed(value); }
}  // namespace tarla::Random
