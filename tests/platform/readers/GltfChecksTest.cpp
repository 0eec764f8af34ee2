// glTF files nobody here wrote: every index and byte range is checked before anything is read or
// allocated (a count of a billion must not allocate gigabytes first), extensions the file cannot
// do without are refused by name, and textures the renderer cannot load are reported as dropped.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <ostream>
#include "HostileFiles.h"
#include "platform/gles/AssetCache.h"
#include "platform/gles/GltfModel.h"
#include "shared/Log.h"
#include "shared/engine/LogBuffer.h"
#include "shared/render/Mesh.h"
#include "Collect.h"

namespace tarla {
namespace {
using nlohmann::json;
using testing::HostileTree;

// One triangle: 3 float positions (36 bytes) and 3 unsigned short indices (6 bytes) in one
// embedded buffer, a node and a scene.
json triangle() {
    // The sizes are tight on purpose: 3 positions of 12 bytes fill view 0 (36 bytes), 3 indices of
    // 2 bytes fill view 1, and together they fill the 42-byte buffer, so one element or byte too
    // many is out of range. Component type 5126 is float and 5123 unsigned short. Each call parses
    // a new copy that a test may change freely.
    return json::parse(R"({
      "asset": {"version": "2.0"},
      "buffers": [{"byteLength": 42,
                   "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAABAAIA"}],
      "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                      {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
      "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
                    {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}],
      "meshes": [{"name": "Tri", "primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
      "nodes": [{"mesh": 0}],
      "scenes": [{"nodes": [0]}],
      "scene": 0
    })");
}

// One change to the valid triangle and a part of the error it must cause. The value is JSON text,
// so a list or an object is written as it would stand in the file.
struct Broken {
    const char* name;
    const char* pointer;  // a JSON pointer into the triangle
    const char* value;    // what is put there
    const char* message;
};
// Failure messages show the case's name instead of the raw bytes of the struct.
void PrintTo(const Broken& b, std::ostream* os) { *os << b.name; }

class GltfCheckTest : public ::testing::TestWithParam<Broken> {};

// Everything but the one changed value stays valid, so the refusal can only come from that change.
// The message is looked for in the whole error text because many cases also expect the place, such
// as "accessors/0".
TEST_P(GltfCheckTest, IsRefusedBeforeAnythingIsRead) {
    HostileTree tree;
    json model = triangle();
    // Indexing with a pointer creates an object member that is missing, which is how cases add
    // byteOffset, children or textures to a triangle that has none.
    model[json::json_pointer(GetParam().pointer)] = json::parse(GetParam().value);
    tree.write("models/m.gltf", model.dump());
    gles::AssetCache cache(tree.root());
    DataError error;
    EXPECT_EQ(collect(cache.mesh("models/m.gltf"), error), nullptr);
    EXPECT_EQ(error.file, "models/m.gltf");
    EXPECT_NE(error.text().find(GetParam().message), std::string::npos) << error.text();
}

// Most cases name an item past the end of its list, such as view 7 where there are two. In
// own_child node 0 lists itself, a cycle that is reported as a second parent. The index_type case
// uses 5122, signed short: it has the same 2 bytes as the valid type, so the byte ranges still fit
// and only the type check can refuse it.
INSTANTIATE_TEST_SUITE_P(
    Indices, GltfCheckTest,
    ::testing::Values(
        Broken{"accessor_view", "/accessors/0/bufferView", "7", "accessors/0: buffer view 7 does not exist"},
        Broken{"view_buffer", "/bufferViews/1/buffer", "3", "bufferViews/1: buffer 3 does not exist"},
        Broken{"mesh_accessor", "/meshes/0/primitives/0/attributes/POSITION", "9", "POSITION names accessor 9"},
        Broken{"index_accessor", "/meshes/0/primitives/0/indices", "5", "primitive indices accessor out of bounds"},
        Broken{"material", "/meshes/0/primitives/0/material", "2", "material 2 does not exist"},
        Broken{"node_mesh", "/nodes/0/mesh", "4", "nodes/0: mesh 4 does not exist"},
        Broken{"node_child", "/nodes/0/children", "[6]", "nodes/0: child 6 does not exist"},
        Broken{"own_child", "/nodes/0/children", "[0]", "nodes/0: node 0 has two parents"},
        Broken{"scene_node", "/scenes/0/nodes", "[0, 3]", "scenes/0: node 3 does not exist"},
        Broken{"default_scene", "/scene", "2", "scene: 2 does not exist"},
        Broken{"texture_image", "/textures", R"([{"source": 4}])", "textures/0: image 4 does not exist"},
        Broken{"index_type", "/accessors/1/componentType", "5122", "indices must be unsigned byte, short or int scalars"}));

// The sums behind the cases: 4 positions need 48 of 36 bytes; an offset of 4 ends at byte 40;
// bytes 36 + 8 end at 44 of 42; a stride of 16 puts the last position at 32, ending at 44 of 36. A
// stride of 2 is smaller than the 12-byte element. The huge offset is only 616 below 2^64, where
// careless unsigned sums wrap round. The huge count must be refused by the count limit, before its
// byte range is reported.
INSTANTIATE_TEST_SUITE_P(
    ByteRanges, GltfCheckTest,
    ::testing::Values(
        Broken{"huge_count", "/accessors/0/count", "1000000000", "count 1000000000 is more than 4194304"},
        Broken{"count_past_view", "/accessors/0/count", "4", "4 elements from byte 0 reach past the end of buffer view 0"},
        Broken{"accessor_offset", "/accessors/0/byteOffset", "4", "reach past the end of buffer view 0"},
        Broken{"huge_offset", "/accessors/0/byteOffset", "18446744073709551000", "reach past the end of buffer view 0"},
        Broken{"view_past_buffer", "/bufferViews/1/byteLength", "8", "bytes 36 + 8 reach past the end of buffer 0"},
        Broken{"view_offset", "/bufferViews/0/byteOffset", "40", "reach past the end of buffer 0"},
        Broken{"stride", "/bufferViews/0/byteStride", "2", "byteStride"},
        Broken{"stride_past_view", "/bufferViews/0/byteStride", "16", "reach past the end of buffer view 0"},
        Broken{"required_extension", "/extensionsRequired", R"(["KHR_draco_mesh_compression"])",
               "needs the extension KHR_draco_mesh_compression, which this game does not read"}));

// Each attribute is read for every vertex: one with fewer elements than POSITION would be read
// past its end (found by fuzz_gltf).
TEST(GltfChecks, AttributesOfOnePrimitiveHaveOneCount) {
    HostileTree tree;
    json model = triangle();
    // This becomes accessor 2. Its 2 elements take 24 bytes and fit in view 0, so the byte-range
    // check passes and only the comparison with POSITION's 3 can refuse the file.
    model["accessors"].push_back(json::parse(R"({"bufferView": 0, "componentType": 5126, "count": 2, "type": "VEC3"})"));
    model["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] = 2;
    tree.write("models/m.gltf", model.dump());
    gles::AssetCache cache(tree.root());
    DataError error;
    EXPECT_EQ(collect(cache.mesh("models/m.gltf"), error), nullptr);
    EXPECT_NE(error.text().find("meshes/0/primitives/0: POSITION has 3 elements, NORMAL 2"), std::string::npos)
        << error.text();
}

// The control for the cases above: if the unchanged triangle stopped loading, their refusals would
// prove nothing. The part after # picks the mesh by its name.
TEST(GltfChecks, TheTriangleItselfLoads) {
    HostileTree tree;
    tree.write("models/m.gltf", triangle().dump());
    gles::AssetCache cache(tree.root());
    DataError error;
    Mesh* mesh = collect(cache.mesh("models/m.gltf#Tri"), error);
    ASSERT_NE(mesh, nullptr) << error.text();
    EXPECT_EQ(mesh->vertexCount(), 3);
}

TEST(GltfChecks, TexturesTheRendererCannotLoadAreReportedAsDropped) {
    HostileTree tree;
    json model = triangle();
    // Neither image can be used: the first lies in a buffer view and has no file, the second's
    // path leads out of the asset folder. Both indices are valid, so the model itself must still
    // load.
    model["images"] = json::parse(R"([{"bufferView": 1, "mimeType": "image/png"}, {"uri": "../../secret.png"}])");
    model["textures"] = json::parse(R"([{"source": 0}, {"source": 1}])");
    model["materials"] = json::parse(R"([{"name": "Embedded", "pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}},
                                         {"name": "Outside", "pbrMetallicRoughness": {"baseColorTexture": {"index": 1}}}])");
    tree.write("models/m.gltf", model.dump());
    gles::AssetCache cache(tree.root());
    gles::GltfModel loaded;
    DataError error;
    // Cleared just before the load, so the lines searched below come from it.
    Log::clear();
    ASSERT_TRUE(collect(gles::loadGltfModel(cache, "models/m.gltf"), loaded, error)) << error.text();
    ASSERT_EQ(loaded.materials.size(), 2u);
    // A dropped texture leaves an empty name, and its material stays in the list.
    EXPECT_EQ(loaded.materials[0].baseColorTexture, "");
    EXPECT_EQ(loaded.materials[1].baseColorTexture, "");
    std::string log;
    for (const Log::Line& l : Log::lines()) log += l.text + "\n";
    EXPECT_NE(log.find("models/m.gltf: the base colour texture of material \"Embedded\" is dropped: its image is not a file"),
              std::string::npos) << log;
    EXPECT_NE(log.find("material \"Outside\" is dropped: \"../../secret.png\""), std::string::npos) << log;
}
}  // namespace
}  // namespace tarla
