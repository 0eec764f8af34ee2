#pragma once
#include <string>

namespace tarla::audiotest {
// Every device these tests open is OpenAL Soft's wave writer: what would reach the speakers
// goes, in real time, to this file (16-bit stereo, 22050 Hz), rewritten on every open and
// complete once the device is closed. No test ever makes a sound.
const std::string& waveOutputPath();
}  // namespace tarla::audiotest
