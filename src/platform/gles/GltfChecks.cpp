/*
 * Walks a parsed tinygltf model and gives back the first fault found, with its place and a
 * message, or an empty result when there is none. checkGltfModel refuses required extensions, then
 * runs five passes in turn: views, accessors, meshes, nodes and textures. The passes share no
 * state and change nothing in the model. Together they set up what the readers in GltfModel.cpp
 * rely on, since those index arrays and compute byte addresses without testing them again. A limit
 * loosened here must therefore be matched there.
 */
#include "platform/gles/GltfChecks.h"
#include <tiny_gltf.h>
#include <vector>

namespace tarla::gles {
namespace {
// tinygltf leaves an absent reference at -1, which fails here. Callers whose field is optional
// test for >= 0 first, so that "absent" and "out of range" stay apart. With size 0 no index
// passes.
bool inRange(int index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

// Builds the place shown in a message: at("accessors", 3) gives "accessors/3".
std::string at(const char* list, size_t i) { return std::string(list) + "/" + std::to_string(i); }

// The file field stays empty because the model does not carry its path. loadGltfModel puts the
// path in and keeps the place and the message.
DataError fail(std::string where, const std::string& what) { return DataError{"", std::move(where), 0, what}; }

// Bytes one element of an accessor takes, 0 for a component type or a type glTF does not have.
size_t elementBytes(const tinygltf::Accessor& a) {
    // Both lookups give a value of 0 or less for a code they do not know, so the signs are tested
    // before the casts: -1 times -1 as size_t would come out as 1 and pass for a one-byte element.
    // A VEC3 of floats gives 3 * 4 = 12.
    const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    if (components <= 0 || size <= 0) return 0;
    return static_cast<size_t>(components) * static_cast<size_t>(size);
}

Checked checkViews(const tinygltf::Model& m) {
    for (size_t i = 0; i < m.bufferViews.size(); ++i) {
        const tinygltf::BufferView& v = m.bufferViews[i];
        // A view has to name a buffer, so -1 is a fault here, unlike the optional references
        // further down.
        if (!inRange(v.buffer, m.buffers.size()))
            return fail(at("bufferViews", i), "buffer " + std::to_string(v.buffer) + " does not exist");
        const size_t size = m.buffers[static_cast<size_t>(v.buffer)].data.size();
        // Written as a subtraction so that offset + length cannot wrap. The first test has to come
        // first, as it keeps size - byteOffset from going below zero. With 100 bytes, offset 60
        // and length 50, 50 > 40 fails.
        if (v.byteOffset > size || v.byteLength > size - v.byteOffset)
            return fail(at("bufferViews", i),
                        "bytes " + std::to_string(v.byteOffset) + " + " + std::to_string(v.byteLength) +
                            " reach past the end of buffer " + std::to_string(v.buffer) + " (" + std::to_string(size) +
                            " bytes)");
        // 0 means the elements are tightly packed. Otherwise the stride is a multiple of 4, and
        // its upper bound of 252 also keeps the product in checkAccessors small.
        if (v.byteStride != 0 && (v.byteStride < 4 || v.byteStride > 252 || v.byteStride % 4 != 0))
            return fail(at("bufferViews", i), "byteStride " + std::to_string(v.byteStride) + " is not 4 to 252");
    }
    return {};
}

Checked checkAccessors(const tinygltf::Model& m) {
    for (size_t i = 0; i < m.accessors.size(); ++i) {
        const tinygltf::Accessor& a = m.accessors[i];
        const size_t element = elementBytes(a);
        if (element == 0) return fail(at("accessors", i), "unknown component type or type");
        // Tested before the buffer view is looked at, because readFloats allocates count elements
        // even for an accessor without a view. A count of exactly maxGltfElements, 4194304, still
        // passes.
        if (a.count > maxGltfElements)
            return fail(at("accessors", i),
                        "count " + std::to_string(a.count) + " is more than " + std::to_string(maxGltfElements));
        // readFloats and readIndices read the plain buffer view only, so the replaced values of a
        // sparse accessor would be lost without notice.
        if (a.sparse.isSparse) return fail(at("accessors", i), "sparse accessors are not supported");
        if (a.bufferView < 0) continue;  // all zeros
        if (!inRange(a.bufferView, m.bufferViews.size()))
            return fail(at("accessors", i), "buffer view " + std::to_string(a.bufferView) + " does not exist");
        const tinygltf::BufferView& v = m.bufferViews[static_cast<size_t>(a.bufferView)];
        // The same fallback as in readFloats and readIndices. If one of them steps differently,
        // the range proved here no longer covers the bytes read there.
        const size_t stride = v.byteStride ? v.byteStride : element;
        // Needed before count - 1 below, which would wrap for a count of 0.
        if (a.count == 0) continue;
        // count and stride are bounded above, so this cannot wrap.
        const size_t last = stride * (a.count - 1) + element;
        // The last element needs its own bytes but no padding after it: 3 elements of 12 bytes at
        // stride 16 take 16 * 2 + 12 = 44 bytes, not 48. The offset is tested first so that the
        // subtraction cannot wrap.
        if (a.byteOffset > v.byteLength || last > v.byteLength - a.byteOffset)
            return fail(at("accessors", i),
                        std::to_string(a.count) + " elements from byte " + std::to_string(a.byteOffset) +
                            " reach past the end of buffer view " + std::to_string(a.bufferView) + " (" +
                            std::to_string(v.byteLength) + " bytes)");
    }
    return {};
}

Checked checkMeshes(const tinygltf::Model& m) {
    for (size_t i = 0; i < m.meshes.size(); ++i)
        for (size_t p = 0; p < m.meshes[i].primitives.size(); ++p) {
            const tinygltf::Primitive& prim = m.meshes[i].primitives[p];
            const std::string where = at("meshes", i) + "/primitives/" + std::to_string(p);
            // All attribute indices are checked before the next loop uses them to fetch counts.
            for (const auto& [name, accessor] : prim.attributes)
                if (!inRange(accessor, m.accessors.size()))
                    return fail(where, name + " names accessor " + std::to_string(accessor) + ", which does not exist");
            // Every attribute gives one value per vertex.
            size_t vertices = 0;
            // Null until the first attribute is seen; that one sets the count the others must
            // match. The names are visited in sorted order, so COLOR_0 with 24 and POSITION with
            // 20 reads "POSITION has 20 elements, COLOR_0 24". buildMesh needs this equality: it
            // loops over each attribute with the count of POSITION.
            const std::string* first = nullptr;
            for (const auto& [name, accessor] : prim.attributes) {
                const size_t count = m.accessors[static_cast<size_t>(accessor)].count;
                if (!first) {
                    first = &name;
                    vertices = count;
                } else if (count != vertices) {
                    return fail(where,
                                name + " has " + std::to_string(count) + " elements, " + *first + " " + std::to_string(vertices));
                }
            }
            // A negative index means the primitive has no index list and its vertices are used in
            // order.
            if (prim.indices >= 0) {
                if (!inRange(prim.indices, m.accessors.size()))
                    return fail(where, "indices name accessor " + std::to_string(prim.indices) + ", which does not exist");
                const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(prim.indices)];
                // An accessor without a view is fine for attributes, which become zeros, but
                // readIndices looks up the view without a test.
                if (a.bufferView < 0) return fail(where, "the index accessor has no buffer view");
                // These three types are 1, 2 and 4 bytes wide, the only widths readIndices tells
                // apart.
                if (a.type != TINYGLTF_TYPE_SCALAR ||
                    (a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                     a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                     a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT))
                    return fail(where, "indices must be unsigned byte, short or int scalars");
            }
            if (prim.material >= 0 && !inRange(prim.material, m.materials.size()))
                return fail(where, "material " + std::to_string(prim.material) + " does not exist");
        }
    return {};
}

// Nodes form a forest: children exist, and no node has two parents or is its own ancestor.
Checked checkNodes(const tinygltf::Model& m) {
    // parent[c] is the node that lists c as a child, -1 while none has.
    std::vector<int> parent(m.nodes.size(), -1);
    for (size_t i = 0; i < m.nodes.size(); ++i) {
        const tinygltf::Node& n = m.nodes[i];
        if (n.mesh >= 0 && !inRange(n.mesh, m.meshes.size()))
            return fail(at("nodes", i), "mesh " + std::to_string(n.mesh) + " does not exist");
        for (int c : n.children) {
            if (!inRange(c, m.nodes.size()))
                return fail(at("nodes", i), "child " + std::to_string(c) + " does not exist");
            // Catches a second parent, the same child listed twice, and a node that lists itself.
            if (parent[static_cast<size_t>(c)] >= 0 || static_cast<size_t>(c) == i)
                return fail(at("nodes", i), "node " + std::to_string(c) + " has two parents");
            parent[static_cast<size_t>(c)] = static_cast<int>(i);
        }
    }
    // With at most one parent each, climbing from a node either ends at a root or goes round. The
    // step limit is for a loop that does not contain the start: with three nodes where 0 is under
    // 1, 1 under 2 and 2 under 1, the climb from 0 never meets 0 again and stops at the fourth
    // step.
    for (size_t i = 0; i < m.nodes.size(); ++i) {
        size_t steps = 0;
        for (int n = parent[i]; n >= 0; n = parent[static_cast<size_t>(n)])
            if (++steps > m.nodes.size() || static_cast<size_t>(n) == i)
                return fail(at("nodes", i), "is its own ancestor");
    }
    // The roots of all scenes are checked, not just those of the scene that gets loaded.
    for (size_t s = 0; s < m.scenes.size(); ++s)
        for (int n : m.scenes[s].nodes)
            if (!inRange(n, m.nodes.size()))
                return fail(at("scenes", s), "node " + std::to_string(n) + " does not exist");
    // A negative defaultScene means the file names none; loadGltfModel then takes scene 0.
    if (m.defaultScene >= 0 && !inRange(m.defaultScene, m.scenes.size()))
        return fail("scene", std::to_string(m.defaultScene) + " does not exist");
    return {};
}

// A texture without an image and a material without a texture both pass. loadGltfModel handles the
// first by dropping the texture with a log line.
Checked checkTextures(const tinygltf::Model& m) {
    for (size_t i = 0; i < m.textures.size(); ++i)
        if (m.textures[i].source >= 0 && !inRange(m.textures[i].source, m.images.size()))
            return fail(at("textures", i), "image " + std::to_string(m.textures[i].source) + " does not exist");
    for (size_t i = 0; i < m.materials.size(); ++i) {
        const int t = m.materials[i].pbrMetallicRoughness.baseColorTexture.index;
        if (t >= 0 && !inRange(t, m.textures.size()))
            return fail(at("materials", i), "texture " + std::to_string(t) + " does not exist");
    }
    for (size_t i = 0; i < m.images.size(); ++i)
        if (m.images[i].bufferView >= 0 && !inRange(m.images[i].bufferView, m.bufferViews.size()))
            return fail(at("images", i), "buffer view " + std::to_string(m.images[i].bufferView) + " does not exist");
    return {};
}
}  // namespace

Checked checkGltfModel(const tinygltf::Model& m) {
    // We read no extension; one the file says it cannot do without makes it unreadable here.
    if (!m.extensionsRequired.empty())
        return fail("extensionsRequired",
                    "needs the extension " + m.extensionsRequired.front() + ", which this game does not read");
    // A Checked tests false when it holds an error, so the first failing pass ends the loop and
    // later faults go unreported. A new pass only needs adding to this list.
    for (Checked (*check)(const tinygltf::Model&) : {checkViews, checkAccessors, checkMeshes, checkNodes, checkTextures})
        if (Checked c = check(m); !c) return c;
    return {};
}
}  // namespace tarla::gles
