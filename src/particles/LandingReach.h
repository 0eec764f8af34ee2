#pragma once
#include <array>
#include "shared/Math.h"
#include "shared/render/Mesh.h"

namespace tarla {
// Where on the floor the flakes that land this frame can be: under the emitter as it was when
// they were born (as far back as the slowest fall, as recent as the fastest), widened by how far
// the initial speed and the wind carry a flake while it falls. The snow height camera works only
// there (and where things press), so the estimate leans wide: a flake landing outside it would
// leave no mark.
class LandingReach {
public:
    struct Fall {
        vec2 footprint{0.0f};   // half extents, in x and z, of where flakes are born around the emitter
        float top = 0.0f;       // the highest and lowest birth heights over the floor, m
        float bottom = 0.0f;
        float slowest = 1.0f;   // descent speeds, m/s
        float fastest = 1.0f;
        float gravity = 9.81f;  // m/s²
        float thrown = 0.0f;    // the most a flake is thrown with at birth, m/s
        float drag = 1.0f;      // the least drag, 1/s: a throw carries a flake thrown / drag at most
        float drift = 0.0f;     // sideways speed the wind gives, m/s
        float longest = 1.0f;   // a flake's longest life, s
        float floorY = 0.0f;
    };
    // Emitter positions are kept this often, over this many samples.
    static constexpr float interval = 0.125f;
    static constexpr int samples = 128;

    // Every frame, before reach().
    void track(float time, vec3 emitter);
    Bounds reach(float time, const Fall& fall) const;

private:
    struct Sample {
        float time = 0.0f;
        vec3 at{0.0f};
    };
    std::array<Sample, samples> kept_{};
    int count_ = 0;
    int newest_ = -1;
    vec3 now_{0.0f};
};
}  // namespace tarla
