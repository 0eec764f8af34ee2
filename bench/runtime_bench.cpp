// Cost of the runtime core: one Engine::frame of a busy scene (and of the shipped menu), and
// loading a scene (SceneLoader::load + Scene::start). Every benchmark also reports the heap
// allocations it made: the frame must make none once warmed up.
//
// The busy scene ("field": 1,000 objects carrying small update / afterUpdate / physicsStep
// components, plus a UI panel of buttons) is written into a temp folder when the program starts
// and removed when it ends. docs/perf.md explains each figure.
//
// TARLA_BENCH_ALLOC_TRACE=1 prints a backtrace (to stderr) for the first allocations made inside
// measured frames; feed the "(+0x...)" offsets to `addr2line -Cfie build/bench/runtime_bench`
// of a build with -g to get file:line.
#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "EngineScope.h"
#include "CountingAllocator.h"
#include "flow/FlowComponents.h"
#include "platform/runtime/Engine.h"
#include "shared/Camera.h"
#include "shared/Component.h"
#include "shared/Describe.h"
#include "shared/Routine.h"
#include "shared/Scene.h"
#include "shared/SceneObject.h"
#include "shared/Time.h"
#include "shared/engine/InputState.h"
#include "Collect.h"

// ---- tracing heap allocations inside measured frames --------------------------------------
namespace {
std::atomic<int> tracesLeft{16};
thread_local bool insideTrace = false;

// The counting allocator's hook while a traced frame runs: a backtrace of each allocation.
void traceAllocation() {
    if (insideTrace || tracesLeft.fetch_sub(1, std::memory_order_relaxed) <= 0) return;
    insideTrace = true;
    static const char header[] = "---- heap allocation inside a measured frame:\n";
    [[maybe_unused]] const ssize_t written = ::write(2, header, sizeof header - 1);
    void* frames[40];
    backtrace_symbols_fd(frames, backtrace(frames, 40), 2);
    insideTrace = false;
}

unsigned long long allocationsSoFar() { return static_cast<unsigned long long>(tarla::testing::heapAllocations()); }
}  // namespace

namespace {
using namespace tarla;

// ---- the field scene's components ----------------------------------------------------------
// Small stand-ins for game components, one per moment, doing the kind of transform work the
// game's own do. With fieldWorks off they return at once, which leaves the runtime's own cost
// of calling them.
bool fieldWorks = true;

// Turns its object about its up axis.
class FieldSpinner : public Component {
public:
    float degreesPerSecond = 90.0f;
    void update() {
        if (fieldWorks) transform().rotateLocal(vec3(0.0f, degreesPerSecond * Time::frameTime(), 0.0f));
    }
    static void describe(Describe<FieldSpinner>& d) { d.field("degreesPerSecond", &FieldSpinner::degreesPerSecond); }
};

// Falls and bounces on the ground at the physics rate.
class FieldBody : public Component {
public:
    vec3 velocity{0.0f};
    float drag = 0.1f;
    void physicsStep() {
        if (!fieldWorks) return;
        const float dt = Time::frameTime();
        vec3& p = transform().localPosition;
        velocity.y -= 9.81f * dt;
        velocity *= 1.0f - drag * dt;
        p += velocity * dt;
        if (p.y < 0.0f) {
            p.y = 0.0f;
            velocity.y = -velocity.y * 0.8f;
        }
    }
    static void describe(Describe<FieldBody>& d) {
        d.field("velocity", &FieldBody::velocity);
        d.field("drag", &FieldBody::drag);
    }
};

// Eases a point towards another object's world position after every update.
class FieldFollower : public Component {
public:
    SceneObject* target = nullptr;
    float stiffness = 4.0f;
    vec3 eased{0.0f};
    void afterUpdate() {
        if (!fieldWorks || !target) return;
        eased = glm::mix(eased, target->transform().position(), std::min(1.0f, stiffness * Time::frameTime()));
    }
    static void describe(Describe<FieldFollower>& d) {
        d.field("target", &FieldFollower::target);
        d.field("stiffness", &FieldFollower::stiffness);
    }
};

// Blinks forever from a timed sequence, so the routine scheduler has work every frame.
class FieldBlinker : public Component {
public:
    float period = 0.25f;
    bool lit = false;
    void firstFrame() { startRoutine(blink()); }
    Routine blink() {
        for (;;) {
            co_await WaitGameTime{period};
            lit = !lit;
        }
    }
    static void describe(Describe<FieldBlinker>& d) { d.field("period", &FieldBlinker::period); }
};

// What the field's buttons call.
class FieldClicks : public Component {
public:
    int clicks = 0;
    void click() { ++clicks; }
    static void describe(Describe<FieldClicks>& d) { d.op("click", &FieldClicks::click); }
};

void registerFieldComponents(ComponentRegistry& registry) {
    registry.add<FieldSpinner>("FieldSpinner");
    registry.add<FieldBody>("FieldBody");
    registry.add<FieldFollower>("FieldFollower");
    registry.add<FieldBlinker>("FieldBlinker");
    registry.add<FieldClicks>("FieldClicks");
}

// Draws nothing, but goes through the engine's render path: each camera, then the after-render
// and render-object moments.
class NullRenderer final : public RenderHook {
public:
    void render(Scene&, const std::function<void(Camera&)>& afterCamera) override {
        for (Camera* camera : Camera::all())
            if (camera->isLive()) afterCamera(*camera);
    }
    void showNote(std::string_view) override {}
    void present() override {}
    Checked screenshot(const std::string&) override { return DataError{"", "", 0, "the benchmark renders nothing"}; }
    void sceneChanged(Scene*) override {}
    int liveGpuObjects() const override { return 0; }
};

// ---- the field scene on disk ---------------------------------------------------------------
constexpr int fieldRows = 50;
constexpr int balesPerRow = 19;  // children of each row: 50 x (1 + 19) = 1,000 objects
constexpr int fieldButtons = 20;
constexpr const char* fieldSceneName = "field";

std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(v));
    return text;
}

std::string farmObject(const std::string& name, int row, int bale, const std::string& followTarget) {
    const float x = float(bale) * 2.0f, y = float((row + bale) % 5), z = float(row) * 4.0f;
    std::string j = "{\"name\": \"" + name + "\", \"position\": [" + number(bale ? x : 0.0f) + ", " + number(y) + ", " +
                    number(bale ? 0.0f : z) + "], \"rotation\": [0, " + number(float(bale * 7 % 360)) + ", 0],";
    j += " \"components\": [";
    j += "{\"type\": \"FieldSpinner\", \"degreesPerSecond\": " + number(30.0f + float(bale * 5)) + "}, ";
    j += "{\"type\": \"FieldBody\", \"velocity\": [0, " + number(float(bale % 3)) + ", 0], \"drag\": 0.05}, ";
    j += "{\"type\": \"FieldFollower\", \"target\": " + (followTarget.empty() ? "null" : "\"" + followTarget + "\"") +
         ", \"stiffness\": 3}";
    if ((row * (balesPerRow + 1) + bale) % 10 == 0) j += ", {\"type\": \"FieldBlinker\", \"period\": 0.25}";
    j += "]";
    return j;
}

std::string fieldScene() {
    std::string s = "{\"comment\": \"Benchmark field: rows of bales and a panel of buttons.\", \"objects\": [\n";
    s += "{\"name\": \"Main Camera\", \"tag\": \"MainCamera\", \"position\": [0, 5, -20], "
         "\"components\": [{\"type\": \"Camera\"}]},\n";
    for (int r = 0; r < fieldRows; ++r) {
        const std::string row = "Row" + std::to_string(r);
        s += farmObject(row, r, 0, r ? "Row" + std::to_string(r - 1) : "") + ", \"children\": [\n";
        for (int b = 1; b <= balesPerRow; ++b) {
            const std::string follow = b == 1 ? row : row + "/Bale" + std::to_string(b - 1);
            s += farmObject("Bale" + std::to_string(b), r, b, follow) + (b < balesPerRow ? "},\n" : "}\n");
        }
        s += "]},\n";
    }
    s += "{\"name\": \"Canvas\", \"components\": [{\"type\": \"Panel\"}, {\"type\": \"FieldClicks\"}], \"children\": [\n";
    for (int i = 0; i < fieldButtons; ++i) {
        const float x = -400.0f + 200.0f * float(i % 5), y = 150.0f - 100.0f * float(i / 5);
        s += "{\"prefab\": \"prefabs/FieldButton.json\", \"name\": \"Button" + std::to_string(i) +
             "\", \"overrides\": {\"\": {\"UiRect\": {\"position\": [" + number(x) + ", " + number(y) +
             "]}, \"Button\": {\"onPress\": [{\"target\": \"Canvas\", \"component\": \"FieldClicks\", \"call\": "
             "\"click\"}]}}}}";
        s += i + 1 < fieldButtons ? ",\n" : "\n";
    }
    s += "]},\n";
    // Hidden overlay on top, as the menu's loading panel is.
    s += "{\"name\": \"Overlay\", \"components\": [{\"type\": \"Panel\", \"enabled\": false, \"sortOrder\": 10}], "
         "\"children\": [{\"name\": \"Cover\", \"components\": [{\"type\": \"UiRect\", \"anchorFrom\": [0, 0], "
         "\"anchorTo\": [1, 1], \"size\": [0, 0]}, {\"type\": \"Image\"}]}]}\n";
    s += "]}\n";
    return s;
}

constexpr const char* fieldButtonPrefab = R"({
 "name": "FieldButton",
 "components": [
  {"type": "UiRect", "size": [160, 60]},
  {"type": "Image", "color": [0.9, 0.8, 0.3, 1]},
  {"type": "Button"}
 ],
 "children": [
  {"name": "Label", "components": [
   {"type": "UiRect", "anchorFrom": [0, 0], "anchorTo": [1, 1], "size": [0, 0]},
   {"type": "Text", "text": "Go", "fontSize": 28}
  ]}
 ]
}
)";

// An assets folder holding the field scene, its build list and its button prefab.
class FieldAssets {
public:
    FieldAssets() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarla-runtime-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
        root_ = pattern;
        std::filesystem::create_directories(root_ + "/scenes");
        std::filesystem::create_directories(root_ + "/prefabs");
        write("scenes/build.json", std::string("{\"scenes\": [\"") + fieldSceneName + "\"]}\n");
        write(std::string("scenes/") + fieldSceneName + ".json", fieldScene());
        write("prefabs/FieldButton.json", fieldButtonPrefab);
    }
    ~FieldAssets() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    const std::string& root() const { return root_; }

private:
    void write(const std::string& relative, const std::string& text) {
        std::ofstream out(root_ + "/" + relative);
        out << text;
        if (!out) throw std::runtime_error("cannot write " + root_ + "/" + relative);
    }
    std::string root_;
};

const FieldAssets* fieldAssets = nullptr;

// ---- helpers -------------------------------------------------------------------------------
constexpr float frameDt = 1.0f / 60.0f;
constexpr int warmUpFrames = 30;

std::string describeErrors(const DataErrors& errors) {
    std::string text;
    for (const DataError& e : errors) text += e.text() + "\n";
    return text;
}

// An engine over an assets folder with the game's and the field's component types.
std::unique_ptr<Engine> makeEngine(const std::string& assetsRoot, std::string& error) {
    EngineConfig config;
    config.assetsRoot = assetsRoot;
    auto engine = std::make_unique<Engine>(config);
    registerFlowComponents(engine->registry());
    registerFieldComponents(engine->registry());
    DataErrors errors;
    if (!collect(engine->init(), errors)) {
        error = describeErrors(errors);
        return nullptr;
    }
    return engine;
}

std::unique_ptr<Engine> startedEngine(benchmark::State& state, const std::string& assetsRoot, const std::string& scene) {
    std::string error;
    auto engine = makeEngine(assetsRoot, error);
    DataErrors errors;
    if (engine && !collect(engine->loadScene(scene), errors)) error = describeErrors(errors);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    return engine;
}

bool traceWanted() {
    const char* v = std::getenv("TARLA_BENCH_ALLOC_TRACE");
    return v && *v && std::string(v) != "0";
}

// A press and release on a point given bottom-left, as the platform delivers them (top-left).
void tap(vec2 bottomLeft, int windowHeight) {
    const vec2 topLeft{bottomLeft.x, float(windowHeight) - bottomLeft.y};
    inputState().pointerEvent(PointerEvent::Kind::Down, topLeft);
    inputState().pointerEvent(PointerEvent::Kind::Up, topLeft);
}

// Runs the measured frames: before() is the platform's input for the frame, counted with it.
template <class Before> void measureFrames(benchmark::State& state, Engine& engine, Before before) {
    for (int i = 0; i < warmUpFrames; ++i) {
        before();
        engine.frame(frameDt, frameDt);
    }
    const bool trace = traceWanted();
    unsigned long long allocations = 0;
    for (auto _ : state) {
        const unsigned long long start = allocationsSoFar();
        if (trace) tarla::testing::setAllocationHook(traceAllocation);
        before();
        engine.frame(frameDt, frameDt);
        tarla::testing::setAllocationHook(nullptr);
        allocations += allocationsSoFar() - start;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    state.counters["objects"] = double(engine.scene()->objects().size());
}

// ---- frame ---------------------------------------------------------------------------------
void BM_FrameField(benchmark::State& state) {
    tarla::testing::EngineScope scope;
    auto engine = startedEngine(state, fieldAssets->root(), fieldSceneName);
    if (!engine) return;
    NullRenderer renderer;
    engine->setRenderer(&renderer);
    measureFrames(state, *engine, [] {});
    engine->setRenderer(nullptr);
}
BENCHMARK(BM_FrameField);

// The same scene with components that return at once: what the frame itself costs.
void BM_FrameFieldHollow(benchmark::State& state) {
    tarla::testing::EngineScope scope;
    auto engine = startedEngine(state, fieldAssets->root(), fieldSceneName);
    if (!engine) return;
    NullRenderer renderer;
    engine->setRenderer(&renderer);
    fieldWorks = false;
    measureFrames(state, *engine, [] {});
    fieldWorks = true;
    engine->setRenderer(nullptr);
}
BENCHMARK(BM_FrameFieldHollow);

// The same with a tap on a button every frame: the UI lays out, hit-tests and clicks.
void BM_FrameFieldTap(benchmark::State& state) {
    tarla::testing::EngineScope scope;
    auto engine = startedEngine(state, fieldAssets->root(), fieldSceneName);
    if (!engine) return;
    NullRenderer renderer;
    engine->setRenderer(&renderer);
    Scene& scene = *engine->scene();
    engine->ui().layout(scene, engine->config().windowSize);
    const UiSystem::Element* button = engine->ui().element(*scene.find("Canvas/Button7"));
    const vec2 at = button->rect.center();
    auto* clicks = scene.find("Canvas")->findComponent<FieldClicks>();
    const int height = engine->config().windowSize.y;
    measureFrames(state, *engine, [at, height] { tap(at, height); });
    if (clicks->clicks != warmUpFrames + int(state.iterations()))
        state.SkipWithError("a tap did not click the button: the benchmark measures the wrong thing");
    engine->setRenderer(nullptr);
}
BENCHMARK(BM_FrameFieldTap);

// One UI layout of the field scene, as route() does for every pointer event.
void BM_UiLayoutField(benchmark::State& state) {
    tarla::testing::EngineScope scope;
    auto engine = startedEngine(state, fieldAssets->root(), fieldSceneName);
    if (!engine) return;
    Scene& scene = *engine->scene();
    UiSystem& ui = engine->ui();
    const ivec2 size = engine->config().windowSize;
    ui.layout(scene, size);
    unsigned long long allocations = 0;
    for (auto _ : state) {
        const unsigned long long start = allocationsSoFar();
        ui.layout(scene, size);
        allocations += allocationsSoFar() - start;
    }
    state.counters["allocs_per_layout"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    state.counters["elements"] = double(ui.elements().size());
}
BENCHMARK(BM_UiLayoutField);

// The shipped level-select menu, idle.
void BM_FrameMenu(benchmark::State& state) {
    tarla::testing::EngineScope scope;
    auto engine = startedEngine(state, TARLA_SOURCE_ASSETS, "menu");
    if (!engine) return;
    NullRenderer renderer;
    engine->setRenderer(&renderer);
    measureFrames(state, *engine, [] {});
    engine->setRenderer(nullptr);
}
BENCHMARK(BM_FrameMenu);

// ---- scene load ----------------------------------------------------------------------------
// Builds the scene from its file and creates its components; dropping it is not measured.
void measureLoad(benchmark::State& state, const std::string& assetsRoot, const std::string& name) {
    std::string error;
    auto engine = makeEngine(assetsRoot, error);
    if (!engine) return state.SkipWithError(error.c_str());
    const int index = engine->buildList().indexOf(name);
    unsigned long long allocations = 0;
    size_t objects = 0;
    for (auto _ : state) {
        DataErrors errors;
        const unsigned long long start = allocationsSoFar();
        std::unique_ptr<Scene> scene = collect(engine->loader().load(name, index), errors);
        if (!scene) return state.SkipWithError(describeErrors(errors).c_str());
        scene->start();
        allocations += allocationsSoFar() - start;
        objects = scene->objects().size();
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["allocs_per_load"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    state.counters["objects"] = double(objects);
}

void BM_LoadMenu(benchmark::State& state) { measureLoad(state, TARLA_SOURCE_ASSETS, "menu"); }
BENCHMARK(BM_LoadMenu)->Unit(benchmark::kMillisecond);

void BM_LoadField(benchmark::State& state) { measureLoad(state, fieldAssets->root(), fieldSceneName); }
BENCHMARK(BM_LoadField)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // backtrace() loads its unwinder on first use: do that before any frame is watched.
    void* frame[1];
    backtrace(frame, 1);
    const FieldAssets assets;
    fieldAssets = &assets;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fieldAssets = nullptr;
    return 0;
}
