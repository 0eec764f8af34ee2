/*
 * Builds a temporary asset folder for one test and, on request, an engine that reads from it. The
 * constructor silences and clears the shared log and writes a build list naming scene "s"; tests
 * then add files and call engine(), which creates the engine once and returns the same one
 * afterwards.
 */
#include "HostileFiles.h"
#include <filesystem>
#include "app/GameComponents.h"
#include "shared/Log.h"
#include "shared/engine/LogBuffer.h"
#include "Collect.h"

namespace tarla::testing {
HostileTree::HostileTree() : root_(dir_.path() + "/assets") {
    Log::setEcho(false);
    Log::clear();
    std::filesystem::create_directories(root_ + "/scenes");
    write("scenes/build.json", R"({"scenes": ["s"]})");
}

HostileTree::~HostileTree() {
    // The engine goes first, so lines it logs while closing are cleared too.
    engine_.reset();
    Log::clear();
}

std::string HostileTree::write(const std::string& relative, const std::string& text) const {
    return dir_.write("assets/" + relative, text);
}

Engine& HostileTree::engine() {
    if (!engine_) {
        EngineConfig config;
        config.assetsRoot = root_;
        engine_ = std::make_unique<Engine>(config);
        registerGameComponents(*engine_);
        DataErrors errors;
        // Errors from init are not passed on; tests collect those of their own loads.
        collect(engine_->init(), errors);
    }
    return *engine_;
}

std::string HostileTree::all(const DataErrors& errors) {
    std::string s;
    for (const DataError& e : errors) s += "  " + e.text() + "\n";
    return s;
}

const DataError* HostileTree::find(const DataErrors& errors, const std::string& part) {
    for (const DataError& e : errors)
        if (e.text().find(part) != std::string::npos) return &e;
    return nullptr;
}
}  // namespace tarla::testing
