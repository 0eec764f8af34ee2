#pragma once
#include <string>

namespace tarla::testing {
// A fresh folder under the system temp folder, removed with its contents when the test ends.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Writes a file (making its folders) and returns its full path.
    std::string write(const std::string& name, const std::string& text) const;

private:
    std::string path_;
};

// Whole file as text; empty if it cannot be read.
std::string readFile(const std::string& path);
}  // namespace tarla::testing
