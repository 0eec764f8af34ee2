#pragma once
// The one headless GL context and renderer (1280x720, the shipped assets) that a rendering
// benchmark process draws with.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include "platform/gles/Renderer.h"
#include "platform/window/HeadlessGlContext.h"

namespace tarla::bench {
struct Gpu {
    std::unique_ptr<window::HeadlessGlContext> context;
    std::unique_ptr<gles::Renderer> renderer;
};

// Made on first use; a machine without GL ends the benchmark with the reason.
inline Gpu& gpu() {
    static Gpu g = [] {
        Gpu out;
        std::string error;
        out.context = window::HeadlessGlContext::create(window::HeadlessGlContext::Options{false}, error);
        if (out.context)
            out.renderer = gles::Renderer::create(*out.context, gles::Renderer::Options{TARLA_SOURCE_ASSETS, {1280, 720}}, error);
        if (!out.renderer) {
            std::fprintf(stderr, "no renderer: %s\n", error.c_str());
            std::exit(1);
        }
        return out;
    }();
    return g;
}
}  // namespace tarla::bench
