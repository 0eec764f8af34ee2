/*
 * Loads a glTF file through the asset cache and turns it into the game's meshes, materials and
 * nodes. loadGltfModel parses the bytes with tinygltf, whose file access goes through callbacks
 * here, and runs checkGltfModel before any index in the model is followed. buildMesh then joins
 * the primitives of each glTF mesh into one vertex set with a sub-mesh apiece, mirroring X on the
 * way, and the scene's nodes are flattened into a list. loadGltfMesh builds on that: it returns
 * one mesh by name, or the whole scene merged into one. Positions, normals, windings and node
 * matrices have to be mirrored together or they no longer agree.
 */
#include "platform/gles/GltfModel.h"
#include <cstring>
#include <tiny_gltf.h>
#include "platform/gles/AssetCache.h"
#include "platform/gles/GltfChecks.h"
#include "shared/Log.h"

namespace tarla::gles {
namespace {
// Handed to tinygltf as the user pointer of the file callbacks. It does not own the cache, and it
// has to live as long as the loader may call back. Only fileExists fills in refused.
struct FsContext {
    AssetCache* assets;
    std::string refused;  // why a path the file names was not looked at
};

// tinygltf joins names to the file's folder; with no folder it may put "./" in front.
std::string plain(std::string path) {
    while (path.rfind("./", 0) == 0) path.erase(0, 2);
    return path;
}

// tinygltf learns nothing from here but yes or no, so the reason for a refused path is kept in the
// context, where loadGltfModel finds it if the load fails.
bool fileExists(const std::string& named, void* user) {
    auto* fs = static_cast<FsContext*>(user);
    std::string path = plain(named);
    if (Checked valid = checkAssetPath(path); !valid) {
        fs->refused = path + ": " + valid.error().message;
        return false;
    }
    return fs->assets->exists(path);
}
// Names are taken literally, with no expansion of home folders or variables.
std::string expandPath(const std::string& path, void*) { return path; }
bool readWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& named, void* user) {
    auto* fs = static_cast<FsContext*>(user);
    std::string path = plain(named);
    // The path is checked again because this callback gets its own name from tinygltf and does not
    // depend on fileExists having run.
    if (Checked valid = checkAssetPath(path); !valid) {
        *err = path + ": " + valid.error().message;
        return false;
    }
    DataResult<std::vector<uint8_t>> bytes = fs->assets->readBytes(path);
    if (!bytes) {
        *err = path + ": " + bytes.error().text();
        return false;
    }
    out->assign(bytes->begin(), bytes->end());
    return true;
}
bool writeWholeFile(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    *err = "writing is not allowed";
    return false;
}
// Images are loaded by the renderer's own texture loader from their paths.
bool skipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    // Reporting success without decoding lets the model load go on. The Image entries remain, and
    // loadGltfModel reads their uri.
    return true;
}

// Faults here have no file: the model's reader names it and the mesh.
DataError meshFault(std::string message) { return DataError{"", "", 0, std::move(message)}; }

// Elements of an accessor as floats (normalised integers scaled to 0..1), `components` each.
// The model has passed checkGltfModel: indices and byte ranges are good.

Checked readFloats(const tinygltf::Model& m, int accessorIndex, int components, std::vector<float>& out) {
    const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(accessorIndex)];
    int have = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    // More components than asked for are fine: asking for 3 from a VEC4 drops the fourth.
    if (have < components)
        return meshFault("accessor has " + std::to_string(have) + " components, " + std::to_string(components) + " needed");
    // Zero-filled first, which is already the full answer for an accessor without a buffer view.
    out.assign(a.count * static_cast<size_t>(components), 0.0f);
    if (a.bufferView < 0) return {};
    const tinygltf::BufferView& view = m.bufferViews[static_cast<size_t>(a.bufferView)];
    const tinygltf::Buffer& buffer = m.buffers[static_cast<size_t>(view.buffer)];
    int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    // Packed elements are stepped over by the components the file has, not by those asked for.
    // Reading 3 floats from a packed VEC4 still moves 16 bytes each time.
    size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(componentSize * have);
    size_t base = view.byteOffset + a.byteOffset;
    for (size_t i = 0; i < a.count; ++i) {
        const unsigned char* e = buffer.data.data() + base + stride * i;
        for (int c = 0; c < components; ++c) {
            const unsigned char* p = e + c * componentSize;
            float v = 0.0f;
            switch (a.componentType) {
                // Copied with memcpy because the address need not be aligned for a float.
                case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&v, p, 4); break;
                // A normalised byte of 51 becomes 51 / 255 = 0.2; one that is not normalised stays
                // 51.
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = static_cast<float>(*p) / (a.normalized ? 255.0f : 1.0f); break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t s;
                    std::memcpy(&s, p, 2);
                    v = static_cast<float>(s) / (a.normalized ? 65535.0f : 1.0f);
                    break;
                }
                // Signed types and unsigned int end up here and fail the whole mesh.
                default: return meshFault("unsupported component type");
            }
            // Tightly packed whatever the source stride: with 3 components, element 2 starts at
            // out[6].
            out[i * static_cast<size_t>(components) + static_cast<size_t>(c)] = v;
        }
    }
    return {};
}

// checkGltfModel has seen to the type and the byte range.
void readIndices(const tinygltf::Model& m, int accessorIndex, std::vector<uint32_t>& out) {
    const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(accessorIndex)];
    const tinygltf::BufferView& view = m.bufferViews[static_cast<size_t>(a.bufferView)];
    const tinygltf::Buffer& buffer = m.buffers[static_cast<size_t>(view.buffer)];
    int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(size);
    size_t base = view.byteOffset + a.byteOffset;
    out.resize(a.count);
    for (size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = buffer.data.data() + base + stride * i;
        // checkMeshes lets only unsigned 1, 2 and 4 byte scalars through, so the last branch is
        // the 4 byte case. Wider values go through memcpy since they may be unaligned.
        if (size == 1) out[i] = *p;
        else if (size == 2) {
            uint16_t s;
            std::memcpy(&s, p, 2);
            out[i] = s;
        } else std::memcpy(&out[i], p, 4);
    }
}

// Line loops and triangle fans fall to the default, which clears ok. The Triangles returned with
// it only fills the return value and must not be used.
Topology topologyOf(int mode, bool& ok) {
    ok = true;
    switch (mode) {
        case TINYGLTF_MODE_TRIANGLES: return Topology::Triangles;
        case TINYGLTF_MODE_TRIANGLE_STRIP: return Topology::TriangleStrip;
        case TINYGLTF_MODE_LINE: return Topology::Lines;
        case TINYGLTF_MODE_LINE_STRIP: return Topology::LineStrip;
        case TINYGLTF_MODE_POINTS: return Topology::Points;
        default: ok = false; return Topology::Triangles;
    }
}

// glTF is right-handed (+Y up, the front facing +Z); the game is left-handed with the same up and
// forward. Mirroring X takes one to the other, so a model looks in the game as it did where it was
// made (not mirrored); every triangle's winding turns round with it.
constexpr vec3 kMirror{-1.0f, 1.0f, 1.0f};

// Serves positions and normals alike, as a mirror along an axis treats both the same way: (2, 3,
// 4) becomes (-2, 3, 4).
vec3 mirrored(float x, float y, float z) { return vec3(x, y, z) * kMirror; }

// A node's transform in the game's axes: the mirror, the glTF transform, the mirror again.
mat4 mirrored(const mat4& m) {
    // The mirror undoes itself. The right-hand one takes a game point back to glTF axes, m acts
    // there, and the left-hand one returns the result. A glTF translation of (2, 0, 0) becomes
    // (-2, 0, 0), and chains of such matrices still multiply correctly because the inner mirrors
    // cancel.
    const mat4 s = glm::scale(mat4(1.0f), kMirror);
    return s * m * s;
}

// Triangles keep facing out after the mirror: each one's winding is reversed. A strip becomes a list.
std::vector<uint32_t> mirroredWinding(std::vector<uint32_t> idx, Topology& topology) {
    if (topology == Topology::Triangles) {
        // Swapping the last two corners turns (a, b, c) into (a, c, b). Written as k + 2 < size,
        // the test cannot wrap on a short list, and it leaves an incomplete last group alone.
        for (size_t k = 0; k + 2 < idx.size(); k += 3) std::swap(idx[k + 1], idx[k + 2]);
    } else if (topology == Topology::TriangleStrip) {
        // The strip 0, 1, 2, 3 means the triangles (0, 1, 2) and (1, 3, 2) in glTF. Reversed, they
        // are written as 0, 2, 1 and 1, 2, 3. A strip of fewer than three indices gives an empty
        // list.
        std::vector<uint32_t> list;
        for (size_t k = 0; k + 2 < idx.size(); ++k) {
            // Odd triangles of a strip already run the other way round.
            const bool odd = k % 2 == 1;
            list.insert(list.end(), {idx[k], odd ? idx[k + 1] : idx[k + 2], odd ? idx[k + 2] : idx[k + 1]});
        }
        // Changes the caller's variable, so the caller has to store the topology after this call,
        // not before.
        topology = Topology::Triangles;
        return list;
    }
    // Lines and points have no facing side and go through unchanged.
    return idx;
}

mat4 nodeMatrix(const tinygltf::Node& n) {
    // A full matrix takes precedence, and the separate translation, rotation and scale are then
    // ignored.
    if (n.matrix.size() == 16) {
        mat4 m;
        // glTF and glm both store matrices by column, so value 13 lands in column 3, row 1: the Y
        // translation.
        for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = static_cast<float>(n.matrix[static_cast<size_t>(i)]);
        return mirrored(m);
    }
    // Each part the node leaves out stays the identity.
    mat4 t(1.0f), r(1.0f), s(1.0f);
    if (n.translation.size() == 3)
        t = glm::translate(mat4(1.0f), vec3(n.translation[0], n.translation[1], n.translation[2]));
    // glTF stores a quaternion as x, y, z, w while this constructor takes w first, hence index 3
    // at the front.
    if (n.rotation.size() == 4)
        r = glm::mat4_cast(quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
    if (n.scale.size() == 3) s = glm::scale(mat4(1.0f), vec3(n.scale[0], n.scale[1], n.scale[2]));
    // Scale acts first, then rotation, then translation, as glTF defines it.
    return mirrored(t * r * s);
}

// Appends one entry to materials per primitive, so materials[s] belongs to sub-mesh s; -1 means no
// material. The model must have passed checkGltfModel. On failure the mesh has not been touched
// yet, but materials may be partly filled.
Checked buildMesh(const tinygltf::Model& m, const tinygltf::Mesh& gm, Mesh& mesh, std::vector<int>& materials) {
    std::vector<vec3> positions, normals;
    std::vector<vec2> uvs;
    std::vector<vec4> colors;
    std::vector<std::vector<uint32_t>> indexLists;
    std::vector<Topology> topologies;
    bool anyColors = false;
    size_t totalIndices = 0;
    for (const tinygltf::Primitive& p : gm.primitives) {
        auto find = [&](const char* name) {
            auto it = p.attributes.find(name);
            return it == p.attributes.end() ? -1 : it->second;
        };
        int pos = find("POSITION");
        if (pos < 0) return meshFault("primitive without POSITION");
        std::vector<float> f;
        if (Checked read = readFloats(m, pos, 3, f); !read) return read;
        // Where this primitive's vertices start in the shared arrays, taken before they are
        // appended. Attributes and indices below are shifted by it.
        auto first = static_cast<uint32_t>(positions.size());
        size_t count = f.size() / 3;
        // One accessor may serve many primitives: the whole mesh is bounded too.
        if (positions.size() + count > maxGltfElements)
            return meshFault("more than " + std::to_string(maxGltfElements) + " vertices");
        for (size_t i = 0; i < count; ++i) positions.push_back(mirrored(f[i * 3], f[i * 3 + 1], f[i * 3 + 2]));
        // Gives the new vertices an up normal, zero UVs and white before the optional attributes
        // are read. The arrays stay the same length even when just some primitives have an
        // attribute.
        normals.resize(positions.size(), vec3(0, 1, 0));
        uvs.resize(positions.size(), vec2(0));
        colors.resize(positions.size(), vec4(1));
        // f is reused for each attribute, so count must not be recomputed from it. checkMeshes has
        // made sure the attribute has as many elements as POSITION.
        if (int n = find("NORMAL"); n >= 0) {
            if (Checked read = readFloats(m, n, 3, f); !read) return read;
            for (size_t i = 0; i < count; ++i) normals[first + i] = mirrored(f[i * 3], f[i * 3 + 1], f[i * 3 + 2]);
        }
        if (int t = find("TEXCOORD_0"); t >= 0) {
            if (Checked read = readFloats(m, t, 2, f); !read) return read;
            // V is turned over because glTF counts it from the top of the image: 0.25 becomes
            // 0.75.
            for (size_t i = 0; i < count; ++i) uvs[first + i] = vec2(f[i * 2], 1.0f - f[i * 2 + 1]);
        }
        if (int c = find("COLOR_0"); c >= 0) {
            // Colours may have 3 or 4 components, so the count is read from the accessor instead
            // of being fixed; with 3, alpha becomes 1.
            int comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(m.accessors[static_cast<size_t>(c)].type));
            if (comps != 3 && comps != 4) return meshFault("COLOR_0 must have 3 or 4 components");
            if (Checked read = readFloats(m, c, comps, f); !read) return read;
            for (size_t i = 0; i < count; ++i) {
                const float* v = &f[i * static_cast<size_t>(comps)];
                colors[first + i] = vec4(v[0], v[1], v[2], comps == 4 ? v[3] : 1.0f);
            }
            // One coloured primitive is enough for the whole mesh to carry colours. The others
            // keep the white set above.
            anyColors = true;
        }
        std::vector<uint32_t> idx;
        if (p.indices >= 0) {
            readIndices(m, p.indices, idx);
            for (uint32_t& i : idx) {
                // Tested against this primitive's own count before the shift. With first 24 and
                // count 4, index 3 becomes 27 and index 4 is refused; after the shift it could
                // point into another primitive's vertices.
                if (i >= count) return meshFault("index past the primitive's vertices");
                i += first;
            }
        } else {
            // A primitive without indices gets a running list, so that every sub-mesh has one and
            // the winding can be reversed the same way.
            for (uint32_t i = 0; i < count; ++i) idx.push_back(first + i);
        }
        totalIndices += idx.size();
        if (totalIndices > 4 * maxGltfElements)
            return meshFault("more than " + std::to_string(4 * maxGltfElements) + " indices");
        bool ok = true;
        Topology topology = topologyOf(p.mode, ok);
        if (!ok) return meshFault("unsupported primitive mode " + std::to_string(p.mode));
        // The topology may change from strip to list in this call, which is why it is pushed
        // afterwards.
        indexLists.push_back(mirroredWinding(std::move(idx), topology));
        topologies.push_back(topology);
        materials.push_back(p.material);
    }
    mesh.name = gm.name;
    mesh.setVertices(positions);
    mesh.setNormals(normals);
    mesh.setUVs(uvs);
    if (anyColors) mesh.setColors(colors);
    // Sub-mesh s is primitive s, the same numbering as in materials.
    for (size_t s = 0; s < indexLists.size(); ++s) mesh.setIndices(indexLists[s], topologies[s], static_cast<int>(s));
    return {};
}
}  // namespace

mat4 GltfModel::worldMatrix(int node) const {
    mat4 m(1.0f);
    // Climbs from the node to its root, putting each parent on the left, so the node's own
    // transform acts first and the root's last. Ends at a parent of -1; a negative node gives the
    // identity.
    for (int n = node; n >= 0; n = nodes[static_cast<size_t>(n)].parent) m = nodes[static_cast<size_t>(n)].local * m;
    return m;
}

DataResult<GltfModel> loadGltfModel(AssetCache& assets, const std::string& path) {
    DataResult<std::vector<uint8_t>> read = assets.readBytes(path);
    if (!read) return DataError{path, "", 0, read.error().text()};
    const std::vector<uint8_t>& bytes = *read;
    FsContext ctx{&assets, {}};
    tinygltf::TinyGLTF loader;
    // The context is a local of this function, as is the loader, so the pointer stays valid for
    // every callback made during the load.
    loader.SetFsCallbacks(tinygltf::FsCallbacks{fileExists, expandPath, readWholeFile, writeWholeFile, &ctx});
    loader.SetImageLoader(skipImage, nullptr);
    tinygltf::Model model;
    std::string err, warn;
    std::string folder(assetFolder(path));
    // A binary glTF starts with these four bytes. Anything else, including a file shorter than
    // that, is parsed as JSON text.
    bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    bool ok = binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(), static_cast<unsigned>(bytes.size()), folder)
                     : loader.LoadASCIIFromString(&model, &err, &warn, reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<unsigned>(bytes.size()), folder);
    // A refused path comes first, because tinygltf was only told that the file is not there and
    // cannot give the reason.
    if (!ok) return DataError{path, "", 0, !ctx.refused.empty() ? ctx.refused : err.empty() ? "cannot read glTF" : err};
    // Has to stay between parsing and the first use of the model: from here on indices are
    // followed without range tests, apart from the optional ones that may be negative.
    if (Checked checked = checkGltfModel(model); !checked)
        return DataError{path, checked.error().where, 0, checked.error().message};
    GltfModel out;
    for (const tinygltf::Material& mat : model.materials) {
        GltfModel::MaterialInfo info;
        info.name = mat.name;
        const auto& c = mat.pbrMetallicRoughness.baseColorFactor;
        // A factor without exactly four values leaves the default colour of MaterialInfo.
        if (c.size() == 4) info.baseColor = vec4(c[0], c[1], c[2], c[3]);
        int tex = mat.pbrMetallicRoughness.baseColorTexture.index;
        if (tex >= 0) {
            int image = model.textures[static_cast<size_t>(tex)].source;
            // A texture may have no image, and an embedded image has no uri. Both give an empty
            // string, which is refused below.
            const std::string uri = image >= 0 ? model.images[static_cast<size_t>(image)].uri : "";
            // The uri is relative to the model's folder: folder "models" and uri "car.png" give
            // "models/car.png".
            const std::string texture = folder.empty() ? uri : folder + "/" + uri;
            std::string refused;
            // Textures are files of their own, loaded by the texture loader from their paths.
            if (uri.empty()) refused = "its image is not a file of its own (embedded in the model)";
            else if (Checked valid = checkAssetPath(texture); !valid) refused = "\"" + uri + "\": " + valid.error().message;
            // A texture that cannot be used costs the material its texture, not the model its
            // load. The material is still added, so material numbers keep matching the file's.
            if (refused.empty()) info.baseColorTexture = texture;
            else Log::info(path + ": the base colour texture of material \"" + mat.name + "\" is dropped: " + refused);
        }
        out.materials.push_back(std::move(info));
    }
    // Meshes keep the file's order, unused ones included, because nodes refer to them by index.
    // subMeshMaterials runs parallel to meshes.
    for (size_t i = 0; i < model.meshes.size(); ++i) {
        auto mesh = std::make_unique<Mesh>();
        std::vector<int> mats;
        if (Checked built = buildMesh(model, model.meshes[i], *mesh, mats); !built)
            return DataError{path, "mesh " + std::to_string(i) + " (" + model.meshes[i].name + ")", 0, built.error().text()};
        // The same "file#mesh" form that loadGltfMesh takes apart.
        mesh->path = path + "#" + model.meshes[i].name;
        out.meshes.push_back(std::move(mesh));
        out.subMeshMaterials.push_back(std::move(mats));
    }
    // Nodes of the default scene, depth first, parents before children.
    std::vector<std::pair<int, int>> stack;  // (glTF node, parent index in out.nodes)
    // Without a default scene the first one is used. A file with no scenes gives meshes and
    // materials but no nodes.
    int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (static_cast<size_t>(sceneIndex) < model.scenes.size())
        for (auto it = model.scenes[static_cast<size_t>(sceneIndex)].nodes.rbegin();
             it != model.scenes[static_cast<size_t>(sceneIndex)].nodes.rend(); ++it)
            stack.emplace_back(*it, -1);
    while (!stack.empty()) {
        auto [n, parent] = stack.back();
        stack.pop_back();
        if (out.nodes.size() > model.nodes.size()) break;  // a node listed by two scenes' roots
        const tinygltf::Node& gn = model.nodes[static_cast<size_t>(n)];
        out.nodes.push_back(GltfModel::Node{gn.name, parent, nodeMatrix(gn), gn.mesh});
        // Children get their parent's place in out.nodes, not its glTF number. A parent is stored
        // before its children are pushed, so a parent index is lower than the child's own.
        int self = static_cast<int>(out.nodes.size() - 1);
        for (auto it = gn.children.rbegin(); it != gn.children.rend(); ++it) stack.emplace_back(*it, self);
    }
    return out;
}

DataResult<std::unique_ptr<Mesh>> loadGltfMesh(AssetCache& assets, const std::string& path) {
    std::string file = path, name;
    // Splits at the first '#': "car.glb#Wheel" gives the file "car.glb" and the mesh "Wheel". With
    // no '#', or nothing after it, the whole scene is wanted.
    if (auto hash = path.find('#'); hash != std::string::npos) {
        file = path.substr(0, hash);
        name = path.substr(hash + 1);
    }
    DataResult<GltfModel> read = loadGltfModel(assets, file);
    if (!read) return read;
    GltfModel& model = *read;
    if (!name.empty()) {
        // The first mesh of that name wins if several share it. It comes back in its own space,
        // without the transform of any node, and is moved out of the model, which is dropped on
        // return.
        for (auto& m : model.meshes)
            if (m->name == name) {
                m->path = path;
                return std::move(m);
            }
        return DataError{file, "", 0, "no mesh named \"" + name + "\""};
    }
    // The whole scene in one mesh, each placed primitive a sub-mesh.
    std::vector<vec3> positions, normals;
    std::vector<vec2> uvs;
    std::vector<vec4> colors;
    // A sub-mesh held back until all vertices are gathered, with its indices already shifted into
    // the merged arrays.
    struct Part {
        std::vector<uint32_t> indices;
        Topology topology;
    };
    std::vector<Part> parts;
    bool anyColors = false;
    size_t totalIndices = 0;
    for (size_t n = 0; n < model.nodes.size(); ++n) {
        int mi = model.nodes[n].mesh;
        // Nodes without a mesh only matter through worldMatrix, which takes their transform into
        // account for the nodes below them.
        if (mi < 0 || static_cast<size_t>(mi) >= model.meshes.size()) continue;
        const Mesh& m = *model.meshes[static_cast<size_t>(mi)];
        mat4 world = model.worldMatrix(static_cast<int>(n));
        // The inverse transpose keeps normals at right angles to the surface under uneven scale:
        // scaling X by 2 multiplies a normal's X by 0.5. The result has to be normalised again
        // below.
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
        auto first = static_cast<uint32_t>(positions.size());
        // Checked per placement, since a mesh used by many nodes is copied once for each: a mesh
        // of 1000 vertices under 5 nodes adds 5000.
        if (positions.size() + size_t(m.vertexCount()) > maxGltfElements)
            return DataError{file, "", 0, "the placed meshes have more than " + std::to_string(maxGltfElements) + " vertices"};
        for (int v = 0; v < m.vertexCount(); ++v) {
            auto i = static_cast<size_t>(v);
            positions.push_back(vec3(world * vec4(m.vertices()[i], 1.0f)));
            // The fallbacks for normals, UVs and colours match buildMesh's defaults, so the four
            // arrays grow in step whatever a mesh has.
            normals.push_back(glm::normalize(normalMatrix * (i < m.normals().size() ? m.normals()[i] : vec3(0, 1, 0))));
            uvs.push_back(i < m.uvs().size() ? m.uvs()[i] : vec2(0));
            colors.push_back(i < m.colors().size() ? m.colors()[i] : vec4(1));
        }
        anyColors = anyColors || !m.colors().empty();
        for (int s = 0; s < m.subMeshCount(); ++s) {
            totalIndices += m.indicesOf(s).size();
            if (totalIndices > 4 * maxGltfElements)
                return DataError{file, "", 0, "the placed meshes have more than " + std::to_string(4 * maxGltfElements) + " indices"};
            // The topology is taken as stored. Mirroring and winding were already dealt with in
            // buildMesh and must not be applied again.
            Part p{{}, m.subMesh(s).topology};
            for (uint32_t i : m.indicesOf(s)) p.indices.push_back(i + first);
            parts.push_back(std::move(p));
        }
    }
    auto mesh = std::make_unique<Mesh>();
    mesh->name = file;
    mesh->path = path;
    mesh->setVertices(positions);
    mesh->setNormals(normals);
    mesh->setUVs(uvs);
    if (anyColors) mesh->setColors(colors);
    // Sub-meshes follow node order, then primitive order. Materials are not carried over, so a
    // caller that needs them has to use loadGltfModel.
    for (size_t s = 0; s < parts.size(); ++s) mesh->setIndices(parts[s].indices, parts[s].topology, static_cast<int>(s));
    return mesh;
}
}  // namespace tarla::gles
