#include "EngineScope.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include "platform/audio/WavFile.h"
#include "shared/audio/AudioClip.h"
#include "soundgen/CrashThump.h"
#include "soundgen/EngineLoop.h"
#include "soundgen/EngineStart.h"
#include "Collect.h"

namespace tarla::audiotest {
namespace {
float percentile(std::vector<float> v, double p) {
    std::sort(v.begin(), v.end());
    return v[size_t(p * double(v.size() - 1))];
}

// Whether a looped clip jumps where its end meets its start: the step across the seam, and
// the change of slope there, against the 99th percentile of the same inside the clip.
::testing::AssertionResult loopsSmoothly(const std::vector<std::int16_t>& s) {
    const size_t n = s.size();
    auto at = [&](long i) { return float(s[size_t((i + long(n)) % long(n))]); };
    std::vector<float> steps, bends;
    for (long i = 1; i + 1 < long(n); ++i) {
        steps.push_back(std::abs(at(i + 1) - at(i)));
        bends.push_back(std::abs(at(i + 1) - 2.0f * at(i) + at(i - 1)));
    }
    const float step = std::abs(at(0) - at(-1));
    const float bend = std::max(std::abs(at(0) - 2.0f * at(-1) + at(-2)), std::abs(at(1) - 2.0f * at(0) + at(-1)));
    const float stepLimit = percentile(steps, 0.99), bendLimit = percentile(bends, 0.99);
    if (step <= stepLimit && bend <= bendLimit) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "seam step " << step << " (inside: " << stepLimit << "), bend " << bend
                                         << " (inside: " << bendLimit << ")";
}

TEST(GeneratedSounds, TheEngineLoopHasNoSeam) {
    tarla::testing::EngineScope scope;
    const auto loop = soundgen::makeEngineLoop();
    ASSERT_EQ(loop->frames(), size_t(soundgen::engineLoopFrames));
    EXPECT_TRUE(loopsSmoothly(loop->samples()));
    // The measure does find a seam: the same loop cut short by a quarter, a half and three
    // quarters of a firing.
    for (size_t cut : {125u, 250u, 375u}) {
        std::vector<std::int16_t> cutShort(loop->samples().begin(), loop->samples().end() - long(cut));
        EXPECT_FALSE(loopsSmoothly(cutShort)) << "cut " << cut;
    }
}

TEST(GeneratedSounds, TheCommittedClipsAreWhatTheGeneratorMakes) {
    tarla::testing::EngineScope scope;
    struct Sound {
        const char* file;
        std::unique_ptr<AudioClip> made;
    };
    Sound sounds[] = {
        {"engine_loop.wav", soundgen::makeEngineLoop()},
        {"engine_start.wav", soundgen::makeEngineStart()},
        {"crash.wav", soundgen::makeCrash()},
    };
    for (const Sound& s : sounds) {
        SCOPED_TRACE(s.file);
        std::string error;
        auto committed = collect(readWavFile(std::string(TARLA_SOURCE_ASSETS) + "/audio/" + s.file), error);
        ASSERT_TRUE(committed) << error << " (make them with: make_sounds)";
        EXPECT_EQ(committed->channels(), 1);
        EXPECT_EQ(committed->sampleRate(), 22050);
        ASSERT_EQ(committed->frames(), s.made->frames()) << "out of date: run make_sounds";
        // A rounding step apart at most, whatever compiler made either.
        int worst = 0;
        for (size_t i = 0; i < committed->samples().size(); ++i)
            worst = std::max(worst, std::abs(int(committed->samples()[i]) - int(s.made->samples()[i])));
        EXPECT_LE(worst, 2) << "out of date: run make_sounds";
    }
}
}  // namespace
}  // namespace tarla::audiotest
