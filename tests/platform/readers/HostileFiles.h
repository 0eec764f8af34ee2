#pragma once
// Small asset trees made on the spot for the reader tests: a temp folder with a build list and
// whatever files a test writes, and an engine with every component type of the game over it.
#include <memory>
#include <string>
#include "shared/DataResult.h"
#include "TempDir.h"
#include "platform/runtime/Engine.h"

namespace tarla::testing {
class HostileTree {
public:
    HostileTree();
    ~HostileTree();
    const std::string& root() const { return root_; }
    std::string write(const std::string& relative, const std::string& text) const;
    // The engine over this tree, made on first use (after the files are written).
    Engine& engine();
    // Every error as one text, for failure messages.
    static std::string all(const DataErrors& errors);
    // The error whose text holds `part`, or null.
    static const DataError* find(const DataErrors& errors, const std::string& part);

private:
    TempDir dir_;
    std::string root_;
    std::unique_ptr<Engine> engine_;
};
}  // namespace tarla::testing
