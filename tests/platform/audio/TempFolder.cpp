/*
 * Creates a uniquely named folder and deletes it with its contents when the object dies.
 */
#include "TempFolder.h"
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace tarla::audiotest {
TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarla-audio-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temp folder " + pattern);
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // The error_code overload reports a failure without throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
}  // namespace tarla::audiotest
