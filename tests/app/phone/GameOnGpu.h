#pragma once
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "EngineScope.h"
#include "TempDir.h"
#include "platform/gles/Renderer.h"
#include "platform/gles/SceneRenderer.h"
#include "platform/physics/BulletWorld.h"
#include "platform/runtime/Engine.h"
#include "platform/window/HeadlessGlContext.h"

namespace tarla::test {
// The game's own assets on a headless renderer, Bullet and a store file of the test's own, put
// together as a window run puts them together.
class GameOnGpu : public ::testing::Test, protected tarla::testing::EngineScope {
protected:
    void SetUp() override;
    void TearDown() override;

    void load(const std::string& scene);
    void frames(int n);
    // Reads a key from the store file itself, as the next start would.
    int onDisk(const std::string& key) const;
    std::string prefsFile() const { return dir.file("prefs.sqlite"); }

    testing::TempDir dir;
    std::unique_ptr<window::HeadlessGlContext> context;
    std::unique_ptr<gles::Renderer> renderer;
    std::unique_ptr<BulletWorld> physics;
    std::unique_ptr<gles::SceneRenderer> hook;  // before the engine, which tells it when its scene ends
    std::unique_ptr<Engine> engine;
};
}  // namespace tarla::test
