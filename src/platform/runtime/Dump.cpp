#include "platform/runtime/Dump.h"
#include <fstream>
#include "platform/runtime/Engine.h"
#include "platform/runtime/JsonFile.h"
#include "platform/runtime/StorePrefs.h"
#include "platform/ui/UiSystem.h"
#include "shared/Advertising.h"
#include "shared/FrameTimings.h"
#include "shared/Scene.h"
#include "shared/engine/LogBuffer.h"
#include "shared/physics/RigidbodySummary.h"
#include "shared/engine/TimeState.h"
#include "shared/ui/Image.h"

namespace tarla {
using nlohmann::json;

std::string dumpText(Engine& engine) {
    EngineContext::Use use(engine.context());
    json d;
    Scene* scene = engine.scene();
    d["scene"] = scene ? scene->name() : "";
    d["frame"] = timeState().frameNumber;
    d["time"] = timeState().gameTime;
    json prefs = json::object();
    if (StorePrefs* p = engine.prefs())
        for (auto& [key, value] : p->list()) prefs[key] = value;
    d["prefs"] = prefs;
    json log = json::array();
    for (const Log::Line& l : Log::snapshot()) log.push_back({{"level", Log::levelName(l.level)}, {"text", l.text}});
    d["log"] = log;
    d["adverts"] = Advertising::requestCount();
    if (RenderHook* r = engine.renderer()) d["gpu_objects"] = r->liveGpuObjects();
    const FrameTimings& t = Timings::lastFrame();
    d["timings"] = {{"frame_ms", t.frameMs},   {"fps", t.fps},
                    {"update_ms", t.updateMs}, {"physics_ms", t.physicsMs},
                    {"late_update_ms", t.afterUpdateMs}, {"render_ms", t.renderMs},
                    {"gui_ms", t.guiMs}};
    json objects = json::array();
    if (scene) {
        for (auto& o : scene->objects()) {
            const vec3 p = o->transform().position();
            json j = {{"path", o->path()},
                      {"name", o->name},
                      {"tag", o->tag},
                      {"active", o->activeFlag()},
                      {"visible", isVisible(*o)},
                      {"position", {p.x, p.y, p.z}}};
            if (auto* image = o->findComponent<Image>(); image && image->sprite) j["sprite"] = image->sprite->name;
            RigidbodySummary body;
            if (summarizeRigidbody(*o, body))
                j["rigidbody"] = {{"kinematic", body.kinematic},
                                  {"detectCollisions", body.detectCollisions},
                                  {"velocity", {body.velocity.x, body.velocity.y, body.velocity.z}}};
            objects.push_back(std::move(j));
        }
    }
    d["objects"] = objects;
    // Invalid UTF-8 in a name must not stop the dump.
    return d.dump(1, ' ', false, json::error_handler_t::replace);
}

bool writeDump(Engine& engine, const std::string& path, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write the dump to " + path;
        return false;
    }
    out << dumpText(engine) << "\n";
    out.close();
    if (!out) {
        error = "cannot write the dump to " + path;
        return false;
    }
    return true;
}
}  // namespace tarla
