#pragma once
#include <memory>
#include <vector>

namespace tarla {
class AudioClip;
}

namespace tarla::soundgen {
// The car hitting something: a deep body thump that drops in pitch, the smack of the impact
// and a short crunch of bent metal, under a second.
constexpr double crashSeconds = 0.9;

std::vector<float> crashSamples();
std::unique_ptr<AudioClip> makeCrash();
}  // namespace tarla::soundgen
