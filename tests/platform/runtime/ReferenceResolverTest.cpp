// The last step of a load on its own: references wait for the whole tree, are looked up from the
// scene's root or their prefab's root, are reported in the order they were read, and a field given
// again drops what was waiting for it. Required references and component rules are checked only
// when every reference of this load resolved, whatever other loads left in the same error list.
#include "EngineScope.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "platform/runtime/ReferenceResolver.h"
#include "shared/Describe.h"
#include "shared/Scene.h"

namespace tarla {
namespace {
class Hook : public Component {
public:
    SceneObject* target = nullptr;
    SceneObject* spare = nullptr;
    std::vector<SceneObject*> list;
    static void describe(Describe<Hook>& d) {
        d.field("target", &Hook::target).required();
        d.field("spare", &Hook::spare);
        d.field("list", &Hook::list);
        d.check([](const Hook& h) { return h.list.size() > 2 ? std::string("at most two in list") : std::string(); });
    }
};

std::vector<std::string> texts(const DataErrors& errors) {
    std::vector<std::string> out;
    for (const DataError& e : errors) out.push_back(e.text());
    return out;
}

class ReferenceResolverTest : public ::testing::Test, protected tarla::testing::EngineScope {
protected:
    ReferenceResolverTest() : type_(registry_.add<Hook>("Hook")) {}

    Hook& hookOn(SceneObject& object) {
        std::unique_ptr<Component> c = type_.create();
        c->attach(object, type_);
        return static_cast<Hook&>(object.addComponent(std::move(c)));
    }
    // A reference of `field` (or of its list entry `index`) to `path`, read at `where`.
    ReferenceResolver::Pending ref(Hook& hook, const char* field, std::string path, std::string where,
                                   SceneObject* base = nullptr, int index = -1) {
        const FieldInfo* info = type_.findField(field);
        const FieldType* type = index >= 0 ? info->type->element : info->type;
        return {&hook, info, index, type, std::move(path), base, "scenes/s.json", std::move(where), {}, {}, {}};
    }

    ComponentRegistry registry_;
    ComponentType& type_;
    Scene scene_{"s", 0};
    DataErrors errors_;
};

TEST_F(ReferenceResolverTest, PathsStartAtTheSceneRootOrAtThePrefabRoot) {
    SceneObject& car = scene_.createObject("Car", nullptr);
    SceneObject& body = scene_.createObject("Body", &car);
    SceneObject& wheel = scene_.createObject("Wheel", &body);
    SceneObject& secondCar = scene_.createObject("Car", nullptr);
    SceneObject& trailer = scene_.createObject("Trailer", &secondCar);
    SceneObject& sign = scene_.createObject("Sign", nullptr);
    Hook& hook = hookOn(sign);

    struct Case {
        const char* path;
        SceneObject* base;
        SceneObject* wanted;  // null: the reference fails
        const char* error;
    };
    const Case cases[] = {
        {"Sign", nullptr, &sign, ""},
        {"Car/Body/Wheel", nullptr, &wheel, ""},
        // Two roots are called Car: the path goes on in the one that has the rest of it.
        {"Car/Trailer", nullptr, &trailer, ""},
        {"Body", nullptr, nullptr, "scenes/s.json: /t: reference \"Body\" names no object in this scene"},
        {"", nullptr, nullptr, "scenes/s.json: /t: reference \"\" names no object in this scene"},
        {"", &car, &car, ""},
        {"Body/Wheel", &car, &wheel, ""},
        // A prefab's references stay inside its instance.
        {"Sign", &car, nullptr, "scenes/s.json: /t: reference \"Sign\" names no object in its prefab"},
        {"Trailer", &car, nullptr, "scenes/s.json: /t: reference \"Trailer\" names no object in its prefab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.base ? " from Car" : " from the scene"));
        errors_.clear();
        hook.spare = nullptr;
        ReferenceResolver references(registry_, scene_, errors_);
        references.add(ref(hook, "spare", c.path, "/t", c.base));
        references.resolveAll();
        EXPECT_EQ(hook.spare, c.wanted);
        if (*c.error) EXPECT_EQ(texts(errors_), std::vector<std::string>{c.error});
        else EXPECT_EQ(texts(errors_), std::vector<std::string>{});
    }
}

TEST_F(ReferenceResolverTest, FindsObjectsMadeLaterAndReportsFaultsInTheOrderRead) {
    SceneObject& a = scene_.createObject("A", nullptr);
    Hook& first = hookOn(a);
    Hook& second = hookOn(a);
    ReferenceResolver references(registry_, scene_, errors_);
    references.add(ref(first, "target", "Later", "/objects/0/components/0/target"));
    references.add(ref(second, "spare", "Nope2", "/objects/0/components/1/spare"));
    references.add(ref(first, "spare", "Nope1", "/objects/0/components/0/spare"));
    SceneObject& later = scene_.createObject("Later", nullptr);
    references.resolveAll();

    EXPECT_EQ(first.target, &later);
    EXPECT_EQ(texts(errors_), (std::vector<std::string>{
                                  "scenes/s.json: /objects/0/components/1/spare: reference \"Nope2\" names no object in this scene",
                                  "scenes/s.json: /objects/0/components/0/spare: reference \"Nope1\" names no object in this scene"}));
}

TEST_F(ReferenceResolverTest, AFieldGivenAgainDropsOnlyItsOwnWaitingReferences) {
    SceneObject& a = scene_.createObject("A", nullptr);
    Hook& hook = hookOn(a);
    Hook& other = hookOn(a);
    ReferenceResolver references(registry_, scene_, errors_);
    hook.list.resize(2);
    references.add(ref(hook, "target", "A", "/t"));
    references.add(ref(hook, "spare", "A", "/s"));
    references.add(ref(hook, "list", "A", "/l/0", nullptr, 0));
    references.add(ref(hook, "list", "A", "/l/1", nullptr, 1));
    references.add(ref(other, "target", "A", "/o"));

    // An override writes "target": null and "list": [] over the prefab's values.
    references.forget(hook, *type_.findField("target"));
    references.forget(hook, *type_.findField("list"));
    hook.list.clear();
    references.resolveAll();

    EXPECT_EQ(hook.target, nullptr) << "the prefab's reference must not come back over the override";
    EXPECT_TRUE(hook.list.empty());
    EXPECT_EQ(hook.spare, &a);
    EXPECT_EQ(other.target, &a) << "the same field of another component still waits";
}

TEST_F(ReferenceResolverTest, RequiredReferencesAndRulesAreCheckedOnlyWhenThisLoadResolvedEverything) {
    struct Case {
        const char* name;
        bool faultOfAnEarlierLoad;
        const char* target;  // the path written for the required target; null: left unset
        size_t listLength;
        std::vector<std::string> errors;  // after the earlier load's fault, if any
    };
    const Case cases[] = {
        {"all set", false, "A", 0, {}},
        {"required left unset", false, nullptr, 0, {"scenes/s.json: /objects/0/components/0/target: Hook.target must be set"}},
        // check-scenes loads every scene into one list: one broken scene must not hide the next one's faults.
        {"unset after another file's fault", true, nullptr, 0,
         {"scenes/s.json: /objects/0/components/0/target: Hook.target must be set"}},
        {"rule broken", false, "A", 3, {"scenes/s.json: /objects/0/components/0: Hook: at most two in list"}},
        {"rule after another file's fault", true, "A", 3, {"scenes/s.json: /objects/0/components/0: Hook: at most two in list"}},
        // Each fault once: a broken reference is not reported again as unset, nor are the rules run on it.
        {"reference broken", false, "Nope", 3,
         {"scenes/s.json: /objects/0/components/0/target: reference \"Nope\" names no object in this scene"}},
        {"required unset and rule broken", false, nullptr, 3,
         {"scenes/s.json: /objects/0/components/0/target: Hook.target must be set"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene("s", 0);
        SceneObject& a = scene.createObject("A", nullptr);
        Hook& hook = hookOn(a);
        hook.list.assign(c.listLength, &a);
        DataErrors errors;
        if (c.faultOfAnEarlierLoad) errors.push_back({"scenes/earlier.json", "/objects", 0, "expected an array"});
        ReferenceResolver references(registry_, scene, errors);
        references.checkLater(hook, "scenes/s.json", "/objects/0/components/0");
        if (c.target) references.add(ref(hook, "target", c.target, "/objects/0/components/0/target"));
        references.resolveAll();

        std::vector<std::string> wanted;
        if (c.faultOfAnEarlierLoad) wanted.push_back("scenes/earlier.json: /objects: expected an array");
        wanted.insert(wanted.end(), c.errors.begin(), c.errors.end());
        EXPECT_EQ(texts(errors), wanted);
    }
}
}  // namespace
}  // namespace tarla
