// What an asset path may name: a regular file inside the assets folder. A directory, a FIFO, a
// device and a link that leads out of the folder are refused with a clear message (a FIFO must
// not block the load, a link to /dev/zero must not read for ever), in the game and in check-scenes.
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <sys/stat.h>
#include "HostileFiles.h"
#include "platform/files/DataFile.h"
#include "platform/gles/AssetCache.h"
#include "platform/runtime/CheckScenes.h"
#include "shared/Scene.h"
#include "Collect.h"

namespace tarla {
namespace {
namespace fs = std::filesystem;
using testing::HostileTree;

// Puts something other than a plain file at `relative` under the tree's root.
struct Oddity {
    const char* name;
    // `relative` is a path of one folder and a file name, so the same oddity can stand in for a
    // scene, a prefab or a material.
    std::function<void(const HostileTree&, const std::string& relative)> make;
    const char* message;
};
// GoogleTest finds this by its name and prints the oddity's name in failures instead of the
// struct's raw bytes.
void PrintTo(const Oddity& o, std::ostream* os) { *os << o.name; }

// Each message is only a part of the expected error and is searched for within it. Apart from the
// directory row, no row makes the folder that `relative` lies in, so it has to exist before make
// runs.
const Oddity oddities[] = {
    {"directory", [](const HostileTree& t, const std::string& r) { fs::create_directories(t.root() + "/" + r); },
     "is a directory, not a file"},
    {"fifo", [](const HostileTree& t, const std::string& r) { ASSERT_EQ(mkfifo((t.root() + "/" + r).c_str(), 0600), 0); },
     "is a FIFO, not a regular file"},
    {"device", [](const HostileTree& t, const std::string& r) { fs::create_symlink("/dev/zero", t.root() + "/" + r); },
     "leads outside the assets folder"},
    {"escaping link",
     [](const HostileTree& t, const std::string& r) {
         const std::string outside = t.write("../outside.json", "{\"objects\": []}");
         fs::create_symlink(outside, t.root() + "/" + r);
     },
     "leads outside the assets folder"},
    {"relative escaping link",
     [](const HostileTree& t, const std::string& r) {
         t.write("../outside.json", "{\"objects\": []}");
         // A relative link is resolved from the folder it lies in. From scenes/s.json the first
         // ".." leaves scenes and the second leaves the root, which reaches the file written
         // beside the root.
         fs::create_symlink("../../outside.json", t.root() + "/" + r);
     },
     "leads outside the assets folder"},
};

class AssetFileKindTest : public ::testing::TestWithParam<Oddity> {};

// The load must give no scene and exactly one error. The count is asserted first because errors[0]
// is read next.
TEST_P(AssetFileKindTest, AsASceneFileIsRefused) {
    HostileTree tree;
    GetParam().make(tree, "scenes/s.json");
    DataErrors errors;
    EXPECT_EQ(collect(tree.engine().loader().loadFile("scenes/s.json", "s", 0), errors), nullptr);
    ASSERT_EQ(errors.size(), 1u) << HostileTree::all(errors);
    EXPECT_EQ(errors[0].file, "scenes/s.json");
    EXPECT_NE(errors[0].message.find(GetParam().message), std::string::npos) << errors[0].text();
}

TEST_P(AssetFileKindTest, AsAPrefabIsRefusedWhereTheSceneNamesIt) {
    HostileTree tree;
    // Linking and making a FIFO do not create missing folders, so this one is made first.
    fs::create_directories(tree.root() + "/prefabs");
    GetParam().make(tree, "prefabs/p.json");
    tree.write("scenes/s.json", R"({"objects": [{"prefab": "prefabs/p.json"}]})");
    DataErrors errors;
    EXPECT_EQ(collect(tree.engine().loader().loadFile("scenes/s.json", "s", 0), errors), nullptr);
    ASSERT_EQ(errors.size(), 1u) << HostileTree::all(errors);
    // The error points at the place in the scene that names the prefab, which is the line an
    // author has to change.
    EXPECT_EQ(errors[0].where, "/objects/0/prefab");
    EXPECT_NE(errors[0].message.find(GetParam().message), std::string::npos) << errors[0].text();
}

// Render assets go through the cache and not the scene loader, so the refusal is checked on that
// path as well. It reports a single error and not a list.
TEST_P(AssetFileKindTest, AsARenderAssetIsRefused) {
    HostileTree tree;
    fs::create_directories(tree.root() + "/materials");
    GetParam().make(tree, "materials/m.json");
    gles::AssetCache cache(tree.root());
    DataError error;
    EXPECT_EQ(collect(cache.material("materials/m.json"), error), nullptr);
    EXPECT_NE(error.text().find(GetParam().message), std::string::npos) << error.text();
}

TEST_P(AssetFileKindTest, CheckScenesReportsIt) {
    HostileTree tree;
    GetParam().make(tree, "scenes/s.json");
    std::ostringstream out, err;
    // A refused scene makes the check return 1, with the reason on the error stream and not on the
    // normal output.
    EXPECT_EQ(checkScenes(tree.engine(), out, err), 1);
    EXPECT_NE(err.str().find(GetParam().message), std::string::npos) << err.str();
}

// GoogleTest allows only letters, digits and underscores in these names, so "escaping link"
// becomes "escaping_link".
INSTANTIATE_TEST_SUITE_P(Kinds, AssetFileKindTest, ::testing::ValuesIn(oddities), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n) c = c == ' ' ? '_' : c;
    return n;
});

TEST(AssetFileKinds, ALinkThatStaysInsideTheFolderIsFollowed) {
    HostileTree tree;
    tree.write("scenes/real.json", R"({"objects": [{"name": "A"}]})");
    // The target is relative to the link's own folder, so it means scenes/real.json, which is
    // inside the assets folder.
    fs::create_symlink("real.json", tree.root() + "/scenes/s.json");
    DataErrors errors;
    EXPECT_NE(collect(tree.engine().loader().loadFile("scenes/s.json", "s", 0), errors), nullptr) << HostileTree::all(errors);
}

TEST(AssetFileKinds, AFileLargerThanTheLimitIsRefused) {
    HostileTree tree;
    // 2000 spaces and two braces make 2002 bytes: over the first limit of 1000 and under the
    // second of 4000. The size checked at the end shows that the text comes back whole.
    tree.write("scenes/big.json", std::string(2000, ' ') + "{}");
    DataResult<std::string> refused = readAssetFile(tree.root(), "scenes/big.json", 1000);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "is larger than 1000 bytes");
    DataResult<std::string> text = readAssetFile(tree.root(), "scenes/big.json", 4000);
    ASSERT_TRUE(text) << text.error().text();
    EXPECT_EQ(text->size(), 2002u);
}
}  // namespace
}  // namespace tarla
