// Scene files that would build without end: objects nested 100,000 deep (the loader recurses),
// and prefabs that each hold a few copies of the next, a dozen levels down (4^12 objects).
// Both are refused quickly with the place where the limit was passed.
#include <gtest/gtest.h>
#include "HostileFiles.h"
#include "shared/Scene.h"
#include "Collect.h"

namespace tarla {
namespace {
using testing::HostileTree;

TEST(LoadLimits, DeepNestingIsRefusedNotAStackOverflow) {
    HostileTree tree;
    std::string text = "{\"objects\": [";
    const int depth = 100000;
    for (int i = 0; i < depth; ++i) text += "{\"name\": \"n\", \"children\": [";
    for (int i = 0; i < depth; ++i) text += "]}";
    text += "]}";
    tree.write("scenes/s.json", text);
    DataErrors errors;
    EXPECT_EQ(collect(tree.engine().loader().loadFile("scenes/s.json", "s", 0), errors), nullptr);
    ASSERT_EQ(errors.size(), 1u) << HostileTree::all(errors);
    EXPECT_NE(errors[0].message.find("objects nest deeper than 100 levels"), std::string::npos) << errors[0].text();
    EXPECT_EQ(errors[0].where.rfind("/objects/0/children/0/children/0/", 0), 0u);
}

TEST(LoadLimits, PrefabsThatMultiplyAreRefused) {
    HostileTree tree;
    const int levels = 12;
    for (int i = 0; i < levels; ++i) {
        std::string children;
        if (i + 1 < levels)
            for (int k = 0; k < 4; ++k)
                children += std::string(k ? ", " : "") + "{\"prefab\": \"prefabs/p" + std::to_string(i + 1) + ".json\"}";
        tree.write("prefabs/p" + std::to_string(i) + ".json", "{\"name\": \"P\", \"children\": [" + children + "]}");
    }
    tree.write("scenes/s.json", R"({"objects": [{"prefab": "prefabs/p0.json"}]})");
    DataErrors errors;
    EXPECT_EQ(collect(tree.engine().loader().loadFile("scenes/s.json", "s", 0), errors), nullptr);
    ASSERT_EQ(errors.size(), 1u) << HostileTree::all(errors);
    EXPECT_NE(errors[0].message.find("more than 50000 objects in one load"), std::string::npos) << errors[0].text();
    // check-scenes builds each prefab on its own: the same limit holds there.
    errors.clear();
    EXPECT_FALSE(collect(tree.engine().loader().checkPrefab("prefabs/p0.json"), errors));
    EXPECT_NE(HostileTree::find(errors, "more than 50000 objects"), nullptr) << HostileTree::all(errors);
}

TEST(LoadLimits, ABigButFiniteTreeStillLoads) {
    HostileTree tree;
    std::string text = "{\"objects\": [";
    for (int i = 0; i < 99; ++i) text += "{\"name\": \"n\", \"children\": [";
    for (int i = 0; i < 99; ++i) text += "]}";
    text += "]}";
    tree.write("scenes/s.json", text);
    DataErrors errors;
    EXPECT_NE(collect(tree.engine().loader().loadFile("scenes/s.json", "s", 0), errors), nullptr) << HostileTree::all(errors);
}
}  // namespace
}  // namespace tarla
