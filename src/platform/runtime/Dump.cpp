/*
 * Takes a JSON snapshot of a running engine, as a string or written to a file. dumpText collects
 * the values of the whole run first (clock, preferences, log, timings) and then walks the scene,
 * building one entry per object. Component data reaches an entry through the field descriptions:
 * addDumpedFields picks the marked fields, and dumpedValue turns a field's type and address into
 * JSON. Taking a dump also lays out the UI, so it is not purely a read.
 */
#include "platform/runtime/Dump.h"
#include <algorithm>
#include <fstream>
#include <typeindex>
#include <vector>
#include "platform/runtime/Engine.h"
#include "platform/runtime/JsonFile.h"
#include "platform/runtime/StorePrefs.h"
#include "platform/ui/UiSystem.h"
#include "shared/ui/Text.h"
#include "shared/ui/UiRect.h"
#include "shared/Advertising.h"
#include "shared/FrameTimings.h"
#include "shared/Scene.h"
#include "shared/engine/LogBuffer.h"
#include "shared/engine/TimeState.h"

namespace tarla {
using nlohmann::json;

namespace {
// A field's value as the dump writes it; null for an empty reference (left out).
json dumpedValue(const FieldType& type, const void* at) {
    // The address carries no type, so the kind alone decides the cast and has to match the real
    // member. Enums are read as int and come out as their number, not their name.
    switch (type.kind) {
        case FieldKind::Bool: return *static_cast<const bool*>(at);
        case FieldKind::Int:
        case FieldKind::Enum: return *static_cast<const int*>(at);
        case FieldKind::Float: return *static_cast<const float*>(at);
        case FieldKind::String: return *static_cast<const std::string*>(at);
        case FieldKind::Vec2: { const vec2& v = *static_cast<const vec2*>(at); return {v.x, v.y}; }
        case FieldKind::Vec3: { const vec3& v = *static_cast<const vec3*>(at); return {v.x, v.y, v.z}; }
        case FieldKind::Vec4: { const vec4& v = *static_cast<const vec4*>(at); return {v.x, v.y, v.z, v.w}; }
        case FieldKind::Quat: { const quat& q = *static_cast<const quat*>(at); return {q.x, q.y, q.z, q.w}; }
        case FieldKind::Object: {
            const SceneObject* o = *static_cast<SceneObject* const*>(at);
            return o ? json(o->path()) : json();
        }
        case FieldKind::Component: {
            const Component* c = type.readComponent(at);
            return c ? json(c->sceneObject().path()) : json();
        }
        case FieldKind::Asset: {
            const Asset* a = type.readAsset(at);
            return a ? json(a->shownName()) : json();
        }
        case FieldKind::Array: {
            json list = json::array();
            void* field = const_cast<void*>(at);
            // An empty reference inside a list stays as null, unlike one that is a field of its
            // own, so positions hold: A, none, B gives three entries with null in the middle.
            for (size_t i = 0; i < type.arraySize(at); ++i) list.push_back(dumpedValue(*type.element, type.arrayAt(field, i)));
            return list;
        }
        // These kinds give null, so a field of either kind does not show up even when it is marked
        // as dumped.
        case FieldKind::Transform:
        case FieldKind::Call: break;
    }
    return json();
}

// The fields each component's description marks as dumped; of several components of one type
// on an object, the first one shows.
void addDumpedFields(SceneObject& object, json& entry) {
    std::vector<std::type_index> shown;
    for (const auto& component : object.components()) {
        const ComponentType& type = component->type();
        if (std::find(shown.begin(), shown.end(), type.cppType) != shown.end()) continue;
        // Recorded before its fields are read, so a second component of the type is skipped even
        // when the first had nothing to show.
        shown.push_back(type.cppType);
        json fields = json::object();
        for (const FieldInfo& f : type.fields) {
            if (!f.dumped) continue;
            json value = dumpedValue(*f.type, f.address(*component));
            if (!value.is_null()) fields[f.name] = std::move(value);
        }
        if (fields.empty()) continue;
        // Without a dump key the fields go straight into the object's entry, and keys already
        // there win: a field called "name" does not replace the object's name. With a key, the
        // fields go in as one group, and if the key is taken the whole group is left out, not
        // merged.
        if (type.dumpKey.empty()) {
            for (auto& [key, value] : fields.items())
                if (!entry.contains(key)) entry[key] = value;
        } else if (!entry.contains(type.dumpKey))
            entry[type.dumpKey] = std::move(fields);
    }
}

// Game seconds per real second over the whole run so far; 0 before any real time has passed.
double realTimeFactor() {
    const TimeState& t = timeState();
    // Paused frames add real time but no game time, so 6 seconds played at normal speed and 2
    // seconds paused give 0.75.
    return t.realTime > 0.0 ? double(t.gameTime) / t.realTime : 0.0;
}
}  // namespace

std::string dumpText(Engine& engine) {
    // Until the function returns, timeState() and the like answer for this engine, which matters
    // when several engines share the process.
    EngineContext::Use use(engine.context());
    json d;
    Scene* scene = engine.scene();
    d["scene"] = scene ? scene->name() : "";
    d["frame"] = timeState().frameNumber;
    d["time"] = timeState().gameTime;
    d["real_time"] = timeState().realTime;
    json prefs = json::object();
    // Without a store "prefs" is still written, as an empty object; "gpu_objects" below is left
    // out altogether when there is no renderer.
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
                    {"gui_ms", t.guiMs},
                    {"real_time_factor", realTimeFactor()}};
    json objects = json::array();
    // The UI as it stands now (a run without rendering or pointer events lays it out nowhere else).
    if (scene) engine.ui().layout(*scene, engine.config().windowSize);
    if (scene) {
        for (auto& o : scene->objects()) {
            const vec3 p = o->transform().position();
            json j = {{"path", o->path()},
                      {"name", o->name},
                      {"tag", o->tag},
                      {"active", o->activeFlag()},
                      {"visible", isVisible(*o)},
                      {"position", {p.x, p.y, p.z}}};
            // UI elements: where they were last laid out, in window pixels from the bottom left.
            // "pointer": it takes presses; "text": what its label says.
            if (const UiRect* r = o->findComponent<UiRect>()) {
                // Left, bottom, right, top. The layout call above must stay ahead of this loop, or
                // these would be the numbers of an older layout.
                j["rect"] = {r->screenRect.min.x, r->screenRect.min.y, r->screenRect.max.x, r->screenRect.max.y};
                // Written only when true, so a missing "pointer" means the element takes no
                // presses.
                if (const UiSystem::Element* e = engine.ui().element(*o); e && e->target) j["pointer"] = true;
                if (const Text* t = o->findComponent<Text>()) j["text"] = t->text;
            }
            // Comes after the built-in keys because it leaves existing keys alone; called earlier,
            // a component's field could take their place.
            addDumpedFields(*o, j);
            objects.push_back(std::move(j));
        }
    }
    d["objects"] = objects;
    // Invalid UTF-8 in a name must not stop the dump.
    return d.dump(1, ' ', false, json::error_handler_t::replace);
}

Checked writeDump(Engine& engine, const std::string& path) {
    const DataError refused{"", "", 0, "cannot write the dump to " + path};
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return refused;
    out << dumpText(engine) << "\n";
    // Closing here flushes what is still buffered, so a write that fails late, on a full disk for
    // instance, shows in the check below. Left to the destructor, that failure would go unnoticed.
    out.close();
    if (!out) return refused;
    return {};
}
}  // namespace tarla
