// Scenes that load: field values of every kind, defaults kept, references (objects, components,
// arrays, bound calls), prefab instances with overrides and prefab-relative references.
// The scenes are under tests/data/scenes-good.
#include "EngineScope.h"
#include <gtest/gtest.h>
#include "TestComponents.h"
#include "TempDir.h"
#include "TestData.h"
#include "platform/runtime/AssetLibrary.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneLoader.h"
#include "shared/Camera.h"
#include "shared/Scene.h"
#include "shared/ui/Text.h"
#include "shared/ui/UiRect.h"
#include "Collect.h"

namespace tarla {
namespace {
using testing::Probe;

// Loads scenes and compares the objects, field values, references and bound calls that come out
// with what the files say. A test calls load first, which keeps the scene in the fixture; object
// and component then look things up in that scene and throw when something is missing, so a test
// can use their results without null checks. Two tests use JSON text or files written on the spot
// instead. The component types come from one registry shared by the whole run.
void expectNear(vec3 a, vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// The engine's component types and Probe. One registry for the whole run: the description of
// Probe's enum field is never freed (Describe.ARegistryLeavesNothingBehind), and a registry per
// test would report that in every test under the leak checker.
const ComponentRegistry& sharedTypes() {
    // Built on the first call and never deleted. The static pointer still reaches it at exit, so a
    // leak checker does not count it as lost.
    static const ComponentRegistry* types = [] {
        auto* r = new ComponentRegistry;
        registerEngineComponents(*r);
        r->add<Probe>("Probe");
        return r;
    }();
    return *types;
}

class SceneLoaderTest : public ::testing::Test, protected tarla::testing::EngineScope {
protected:
    SceneLoaderTest() : assets_(testing::testData("scenes-good/assets")), loader_(sharedTypes(), assets_) {}

    // The reference stays valid only until the next load, which replaces scene_ and destroys the
    // scene before it. The 3 is an arbitrary build index that
    // ReadsEveryKindOfFieldAndKeepsDefaultsOfTheRest expects to find again in the scene.
    Scene& load(const std::string& name) {
        DataErrors errors;
        scene_ = collect(loader_.load(name, 3), errors);
        std::string text;
        for (auto& e : errors) text += e.text() + "\n";
        EXPECT_TRUE(errors.empty()) << text;
        // ASSERT cannot be used in a function that returns a value, so this throws; GoogleTest
        // reports the exception as a failure of the running test.
        if (!scene_) throw std::runtime_error("scene " + name + " did not load:\n" + text);
        return *scene_;
    }
    SceneObject& object(const std::string& path) {
        // Needs a loaded scene, as scene_ is null until load or loadText has filled it.
        SceneObject* o = scene_->find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    template <class T> T& component(const std::string& path) {
        T* c = object(path).findComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + path);
        return *c;
    }

    // Members are destroyed from the last to the first, so the scene goes before the loader and
    // the asset library whose assets its components point to.
    AssetLibrary assets_;
    SceneLoader loader_;
    std::unique_ptr<Scene> scene_;
};

TEST_F(SceneLoaderTest, ReadsEveryKindOfFieldAndKeepsDefaultsOfTheRest) {
    Scene& scene = load("fields");
    EXPECT_EQ(scene.name(), "fields");
    EXPECT_EQ(scene.buildIndex(), 3);
    EXPECT_FALSE(scene.started()) << "loading builds the scene, it runs nothing";

    const Probe& set = component<Probe>("Set");
    EXPECT_EQ(object("Set").tag, "Player");
    EXPECT_FALSE(set.flag);
    EXPECT_EQ(set.count, -3);
    EXPECT_FLOAT_EQ(set.speed, 4.0f) << "an integer in the file is a fine float";
    EXPECT_EQ(set.label, "set");
    EXPECT_EQ(set.offset, vec2(1.5f, -2.0f));
    EXPECT_EQ(set.point, vec3(1, 2, 3));
    EXPECT_EQ(set.tint, Color(0.1f, 0.2f, 0.3f, 0.4f));
    // The rotation is checked by what it does to a vector: q and -q are the same turn, so
    // comparing quaternions could fail for a correct result.
    expectNear(set.turn * vec3(0, 0, 1), vec3(1, 0, 0), "a rotation field is Euler degrees: yaw 90 faces +x");
    EXPECT_EQ(set.mode, testing::ProbeMode::Park);
    EXPECT_EQ(component<Probe>("ModeByNumber").mode, testing::ProbeMode::Idle) << "an enum may be given by number";

    // Compared with a newly made Probe and not with literal values, so the test still holds when a
    // default in Probe changes.
    const Probe fresh;
    const Probe& d = component<Probe>("Defaults");
    EXPECT_EQ(d.flag, fresh.flag);
    EXPECT_EQ(d.count, fresh.count);
    EXPECT_EQ(d.speed, fresh.speed);
    EXPECT_EQ(d.label, fresh.label);
    EXPECT_EQ(d.offset, fresh.offset);
    EXPECT_EQ(d.point, fresh.point);
    EXPECT_EQ(d.tint, fresh.tint);
    EXPECT_EQ(d.mode, fresh.mode);
    EXPECT_TRUE(d.enabled);

    // The file sets only size here, and only depth on the Camera below; the neighbouring fields
    // must keep their defaults.
    const UiRect freshRect;
    const UiRect& r = component<UiRect>("Defaults");
    EXPECT_EQ(r.size, vec2(10, 20));
    EXPECT_EQ(r.anchorFrom, freshRect.anchorFrom);
    EXPECT_EQ(r.anchorTo, freshRect.anchorTo);
    EXPECT_EQ(r.pivot, freshRect.pivot);
    EXPECT_EQ(component<Text>("Defaults").fontSize, Text().fontSize);
    EXPECT_EQ(component<Camera>("Defaults").depth, 2.0f);
    EXPECT_EQ(component<Camera>("Defaults").fieldOfView, Camera().fieldOfView);

    EXPECT_FALSE(object("Sleeping").activeFlag());
    EXPECT_FALSE(component<Probe>("Sleeping").enabled) << "every component has the \"enabled\" field";
}

TEST_F(SceneLoaderTest, ObjectTransformFromFileWithEulerRotation) {
    load("fields");
    const Transform& turned = object("Turned").transform();
    expectNear(turned.position(), vec3(1, 2, 3), "position");
    expectNear(turned.forward(), vec3(1, 0, 0), "rotation [0, 90, 0] turns forward to +x");
    expectNear(turned.localScale, vec3(2), "scale");
    // The child's offset (0, 0, 1) is scaled by the parent to (0, 0, 2), turned by 90 degrees to
    // (2, 0, 0) and added to the parent's (1, 2, 3), which gives (3, 2, 3).
    expectNear(object("Turned/Child").transform().position(), vec3(3, 2, 3), "child: 1 forward, scaled by 2");
}

TEST_F(SceneLoaderTest, ResolvesReferencesAnywhereInTheScene) {
    load("references");
    const Probe& hub = component<Probe>("Hub");
    Image& slot1 = component<Image>("Board/Slot1");
    Image& slot2 = component<Image>("Board/Slot2");
    EXPECT_EQ(hub.target, &object("Board/Slot2")) << "an object further down the file";
    EXPECT_EQ(hub.image, &slot1);
    // A list keeps the order of the file and its repeats: Slot1 is in it twice.
    EXPECT_EQ(hub.images, (std::vector<Image*>{&slot1, &slot2, &slot1}));
    ASSERT_NE(hub.icon, nullptr);
    EXPECT_EQ(hub.icon->name, "box");
    EXPECT_EQ(hub.icon->path, "ui/box.png");
    // The pointers are compared, not the contents, so a second asset object for the same path
    // would fail here.
    EXPECT_EQ(component<Probe>("SecondIcon").icon, hub.icon) << "one asset object per path";

    const Probe& blank = component<Probe>("Blank");
    EXPECT_EQ(blank.target, nullptr);
    EXPECT_EQ(blank.image, nullptr);
    EXPECT_EQ(blank.icon, nullptr);
}

TEST_F(SceneLoaderTest, BoundCallsReachTheirTargetWithTheirArgumentInOrder) {
    load("references");
    const Probe& hub = component<Probe>("Hub");
    Probe& listener = component<Probe>("Listener");
    Probe& slot = component<Probe>("Board/Slot1");

    hub.call.invoke();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"say hello"}));
    // Emptied so that the next comparison sees only what the list of calls adds.
    listener.heard.clear();
    ASSERT_EQ(hub.calls.size(), 3u);
    // Three calls go to two receivers: two reach the listener, in list order, and one reaches the
    // slot.
    for (const OperationCall& c : hub.calls) c.invoke();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"ping", "say two"}));
    EXPECT_EQ(slot.heard, (std::vector<std::string>{"ping"}));
}

TEST_F(SceneLoaderTest, PrefabInstancesTakeOverridesAndKeepTheRest) {
    load("prefabs");
    EXPECT_EQ(object("Table/CardA").transform().localPosition, vec3(1, 0, 0)) << "the instance's own position";
    // CardA and CardB come from the same prefab. The checks come in pairs to show that an override
    // on CardA changes that instance and not the prefab's values in CardB.
    EXPECT_EQ(component<Probe>("Table/CardA").label, "A") << "overridden";
    EXPECT_EQ(component<Probe>("Table/CardB").label, "card") << "as the prefab has it";
    EXPECT_EQ(component<Text>("Table/CardA/Face").text, "Ace") << "override of a child";
    EXPECT_EQ(component<Text>("Table/CardB/Face").text, "?");
    EXPECT_FALSE(component<Image>("Table/CardA/Face/Corner").blocksPointer) << "override of a grandchild";
    EXPECT_TRUE(component<Image>("Table/CardB/Face/Corner").blocksPointer);
    EXPECT_EQ(component<UiRect>("Table/CardB").size, vec2(60, 90)) << "prefab values";
    EXPECT_EQ(object("Deck").name, "Deck") << "an instance without a name keeps the prefab's";
}

TEST_F(SceneLoaderTest, ReferencesInAPrefabPointIntoTheirOwnInstance) {
    load("prefabs");
    // The three cards hold objects with the same names, so a reference looked up by name in the
    // whole scene could not tell them apart. Each must end inside its own card, also for the one
    // nested in Deck.
    for (const char* card : {"Table/CardA", "Table/CardB", "Deck/Top"}) {
        SCOPED_TRACE(card);
        const std::string path = card;
        const Probe& p = component<Probe>(path);
        EXPECT_EQ(p.target, &object(path + "/Face/Corner"));
        EXPECT_EQ(p.image, &component<Image>(path)) << "\"\" is the prefab's root";
    }
    EXPECT_EQ(component<Probe>("Table/CardB").images,
              (std::vector<Image*>{&component<Image>("Table/CardB"), &component<Image>("Table/CardB/Face/Corner")}));
    // The path starts at Deck's own root and leads into the card nested below it.
    EXPECT_EQ(component<Probe>("Deck").target, &object("Deck/Top/Face")) << "a prefab inside a prefab";

    // A call without a target calls the prefab's root.
    component<Probe>("Deck/Top").call.invoke();
    EXPECT_EQ(component<Probe>("Deck/Top").heard, (std::vector<std::string>{"say self"}));
}

TEST_F(SceneLoaderTest, OverridesReplaceThePrefabsReferencesAndResolveInTheScene) {
    load("prefabs");
    EXPECT_EQ(component<Probe>("Table/CardA").images, (std::vector<Image*>{&component<Image>("Table/CardA/Face")}))
        << "the override's list replaces the prefab's two entries";
    // Listener stands outside the card, so the target of the override can only have been looked up
    // from the scene and not from the instance.
    component<Probe>("Table/CardB").call.invoke();
    EXPECT_EQ(component<Probe>("Listener").heard, (std::vector<std::string>{"say B"}));
    EXPECT_TRUE(component<Probe>("Table/CardB").heard.empty()) << "the prefab's own binding was replaced";
}

TEST_F(SceneLoaderTest, AnOverrideOfNullOrOfAnEmptyListClearsThePrefabsReferences) {
    DataErrors errors;
    // null and [] are values that were set, unlike a field left out, which would keep what the
    // prefab has. References are resolved after building, so the prefab's waiting references must
    // be dropped as well.
    scene_ = collect(loader_.loadText(R"({"objects": [{"prefab": "prefabs/Card.json", "overrides": {
        "": {"Probe": {"target": null, "images": [], "image": null}}}}]})",
                              "scenes/inline.json", "inline", 0), errors);
    ASSERT_NE(scene_, nullptr) << (errors.empty() ? "" : errors[0].text());
    // The instance has no name of its own and is found under the prefab's name.
    const Probe& p = component<Probe>("Card");
    EXPECT_EQ(p.target, nullptr) << "the prefab's \"Face/Corner\" must not come back after the override";
    EXPECT_EQ(p.image, nullptr);
    EXPECT_TRUE(p.images.empty());
}

// The loader keeps parsed prefabs only for the load that read them: an edited prefab is seen on the
// next load, and a prefab checked from text in memory (fuzzing) does not stand in for the file.
TEST_F(SceneLoaderTest, EveryLoadReadsItsPrefabFilesAfresh) {
    // The test rewrites a prefab between loads, so it works in a temporary asset folder and not in
    // the shared test data.
    testing::TempDir dir;
    dir.write("assets/scenes/s.json", R"({"objects": [{"prefab": "prefabs/P.json"}, {"prefab": "prefabs/P.json", "name": "Q"}]})");
    auto writePrefab = [&](const std::string& label) {
        // The label is put between two raw strings without escaping, so it must not contain quotes
        // or backslashes. With "one" the file ends in "label": "one"}]}.
        dir.write("assets/prefabs/P.json", R"({"name": "P", "components": [{"type": "Probe", "label": ")" + label + R"("}]})");
    };
    AssetLibrary assets(dir.path() + "/assets");
    SceneLoader loader(sharedTypes(), assets);
    // Each call uses the same loader, so a prefab kept from an earlier load would show up as the
    // old label. P and Q are two instances in one scene and must agree.
    auto labels = [&] {
        DataErrors errors;
        std::unique_ptr<Scene> scene = collect(loader.load("s", 0), errors);
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0].text());
        if (!scene) return std::string("not loaded");
        return scene->find("P")->findComponent<Probe>()->label + " " + scene->find("Q")->findComponent<Probe>()->label;
    };
    writePrefab("one");
    EXPECT_EQ(labels(), "one one");
    writePrefab("two");
    EXPECT_EQ(labels(), "two two");
    DataErrors errors;
    // The text is checked under the path of the real file but with another label. If the loader
    // kept it, the next load would give "text text".
    EXPECT_TRUE(collect(loader.checkPrefabText(R"({"name": "P", "components": [{"type": "Probe", "label": "text"}]})",
                                       "prefabs/P.json"), errors));
    EXPECT_EQ(labels(), "two two");
}

TEST_F(SceneLoaderTest, SceneFindTakesPathsAndUniqueNames) {
    Scene& scene = load("prefabs");
    EXPECT_EQ(scene.find("Table/CardA/Face"), &object("Table/CardA/Face"));
    EXPECT_EQ(scene.find("CardA"), &object("Table/CardA")) << "unique name";
    // An ambiguous name gives null and not the first match. The three are under CardA, CardB and
    // Deck/Top.
    EXPECT_EQ(scene.find("Face"), nullptr) << "three objects are called Face";
    EXPECT_EQ(scene.find("Table/Nope"), nullptr);
    EXPECT_EQ(scene.find(""), nullptr);
    // path() gives back the same string that find() takes.
    EXPECT_EQ(object("Table/CardA/Face/Corner").path(), "Table/CardA/Face/Corner");
}
}  // namespace
}  // namespace tarla
