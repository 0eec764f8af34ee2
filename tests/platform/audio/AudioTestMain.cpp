// Points OpenAL Soft at its wave writer before anything opens a device: the configuration is
// read once per process, so it is set here, in a folder of this process's own (ctest runs
// test processes side by side).
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include "TempDir.h"
#include "WaveDevice.h"

namespace tarla::audiotest {
namespace {
std::string wavePath;
}
const std::string& waveOutputPath() { return wavePath; }
}  // namespace tarla::audiotest

int main(int argc, char** argv) {
    using namespace tarla::audiotest;
    tarla::testing::TempDir folder;
    wavePath = folder.file("out.wav");
    const std::string conf = folder.file("alsoft.conf");
    std::ofstream(conf) << "[general]\n"
                           "drivers = wave\n"
                           "channels = stereo\n"
                           "sample-type = int16\n"
                           "frequency = 22050\n"
                           "hrtf = false\n"
                           "[wave]\n"
                           "file = " << wavePath << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    // It would win over the file's driver list.
    unsetenv("ALSOFT_DRIVERS");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
