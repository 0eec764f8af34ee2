#pragma once
// An engine for a test or a benchmark, made inside the rig's own scope (EngineScope): what the
// rig's context holds when the engine is made (physics, sound, settings) carries over into the
// engine, and the rig's context runs again once the engine has gone. A fixture derives from it
// first, so its own members may hold the engine's parts:
//     class MyTest : public ::testing::Test, protected tarla::testing::EngineRig {
//         void SetUp() override { start("level1", config(), registerGameComponents); }
//     };
// Header only, so that a program links the engine's rooms only when it makes an engine.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include "Collect.h"
#include "EngineScope.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/PlayScript.h"
#include "shared/Scene.h"
#include "shared/SceneObject.h"
#include "shared/physics/PhysicsServer.h"

namespace tarla::testing {
// Registers a program's component types on a new engine (registerGameComponents, ...).
using ComponentTypes = std::function<void(Engine&)>;

class EngineRig : public EngineScope {
public:
    EngineRig() = default;
    ~EngineRig() { stop(); }

    // The physics world of the engines made from now on, plugged in both ways the app plugs
    // it: as the server components reach (ray casts, bodies) and as the engine's step. The
    // world outlives the engines; BulletWorld is one.
    template <class World> void usePhysics(World& world) {
        physicsServer_ = &world;
        physicsStep_ = &world;
    }

    // A new engine with the types `types` registers, not started; the engine before goes first.
    Engine& make(EngineConfig config, const ComponentTypes& types = {}) {
        stop();
        if (physicsServer_) installPhysicsServer(physicsServer_);
        engine_ = std::make_unique<Engine>(std::move(config));
        if (physicsStep_) engine_->setPhysics(physicsStep_);
        if (types) types(*engine_);
        return *engine_;
    }
    // Reads the build list and loads the scene; any fault throws with the text of every fault.
    void load(const std::string& scene) {
        DataErrors errors;
        if (collect(engine_->init(), errors) && collect(engine_->loadScene(scene), errors)) return;
        std::string text;
        for (const DataError& e : errors) text += e.text() + "\n";
        throw std::runtime_error("cannot start " + scene + ":\n" + text);
    }
    Engine& start(const std::string& scene, EngineConfig config, const ComponentTypes& types = {}) {
        make(std::move(config), types);
        load(scene);
        return *engine_;
    }
    void stop() {
        engine_.reset();
        if (physicsServer_) installPhysicsServer(nullptr);
    }

    void frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) engine_->frame(dt, dt);
    }
    void frame(float dt = 1.0f / 60.0f) { frames(1, dt); }
    // Runs the play-script steps for one frame, as a script on the command line does; the
    // script's error, if one failed.
    std::string play(const std::string& steps, const std::string& where = "test") {
        PlayScript script;
        DataErrors errors;
        if (!collect(script.parse(steps, where), errors)) return errors.front().text();
        engine_->setScript(&script);
        frame();
        engine_->setScript(nullptr);
        return engine_->scriptError();
    }
    // A pointer press and release on a UI element's centre.
    std::string press(const std::string& element) { return play("{\"press\": \"" + element + "\"}\n"); }

    Engine& engine() { return *engine_; }
    Scene& scene() { return *engine_->scene(); }
    SceneObject& object(const std::string& path) {
        SceneObject* o = engine_->scene()->find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }

protected:
    std::unique_ptr<Engine> engine_;

private:
    PhysicsServer* physicsServer_ = nullptr;
    PhysicsHook* physicsStep_ = nullptr;
};
}  // namespace tarla::testing
