#pragma once
#include <memory>
#include <vector>

namespace tarla {
class AudioClip;
}

namespace tarla::soundgen {
// The running engine at idle, one second that loops without a seam: the firing frequency and
// every partial make whole cycles in it, and its noise is filtered round the loop. The game
// plays it looped and raises the AudioSource pitch with engine speed (pitch 1 = idle).
constexpr double engineLoopFiringHz = 44.0;
constexpr int engineLoopFrames = 22050;

std::vector<float> engineLoopSamples();
std::unique_ptr<AudioClip> makeEngineLoop();
}  // namespace tarla::soundgen
