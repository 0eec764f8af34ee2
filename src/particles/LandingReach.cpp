#include "particles/LandingReach.h"
#include <algorithm>
#include <cmath>

namespace tarla {
void LandingReach::track(float time, vec3 emitter) {
    now_ = emitter;
    if (count_ > 0 && time - kept_[size_t(newest_)].time < interval && time >= kept_[size_t(newest_)].time) return;
    newest_ = (newest_ + 1) % samples;
    kept_[size_t(newest_)] = Sample{time, emitter};
    count_ = std::min(count_ + 1, samples);
}

Bounds LandingReach::reach(float time, const Fall& f) const {
    // Born between these times before now, a flake lands now.
    const float latest = std::max(f.bottom, 0.0f) / std::max(f.fastest, 1e-3f);
    // The slowest fall: from the top at the slowest descent, after the time a fall from rest and
    // a throw upwards take.
    const float top = std::max(f.top, 0.0f), g = std::max(f.gravity, 1e-3f);
    const float earliest =
        std::min(top / std::max(f.slowest, 1e-3f) + std::sqrt(2.0f * top / g) + 2.0f * f.thrown / g, f.longest);
    vec2 lo(now_.x, now_.z), hi(lo);
    auto add = [&](vec3 p) {
        lo = glm::min(lo, vec2(p.x, p.z));
        hi = glm::max(hi, vec2(p.x, p.z));
    };
    // The emitter between two samples lies between them: a sample just outside the window on
    // either side keeps the path whole.
    bool older = false;
    for (int i = 0; i < count_; ++i) {
        const Sample& s = kept_[size_t((newest_ - i + samples) % samples)];
        const float age = time - s.time;
        if (age < latest - interval) continue;
        add(s.at);
        if (age > earliest) {
            older = true;
            break;
        }
    }
    if (!older && count_ == samples) add(kept_[size_t((newest_ + 1) % samples)].at);
    const float throwReach = f.thrown * std::min(1.0f / std::max(f.drag, 1e-3f), earliest);
    const vec2 grow = f.footprint + vec2(throwReach + f.drift * earliest);
    return Bounds{vec3(lo.x - grow.x, f.floorY - 1.0f, lo.y - grow.y), vec3(hi.x + grow.x, f.floorY + 1.0f, hi.y + grow.y)};
}
}  // namespace tarla
