#pragma once
#include <memory>
#include <vector>

namespace tarla {
class AudioClip;
}

namespace tarla::soundgen {
// Turning the key: the starter's solenoid clunks, the starter motor whirrs and labours over
// each compression, then the engine catches, flares and settles to the idle of the engine
// loop (same voice, same firing frequency), fading out over its last quarter second so the
// loop can take over. Start the loop at engineStartCatchSeconds.
constexpr double engineStartSeconds = 1.8;
constexpr double engineStartCatchSeconds = 0.85;

std::vector<float> engineStartSamples();
std::unique_ptr<AudioClip> makeEngineStart();
}  // namespace tarla::soundgen
