// A glTF model (text or binary) next to the test models' buffers, loaded as a mesh asset without
// a GPU: parsed, checked, every accessor read, the nodes placed.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include "FuzzSetup.h"
#include "platform/gles/AssetCache.h"
#include "platform/gles/GltfModel.h"
#include "shared/render/Mesh.h"

namespace {
std::string root;
tarla::gles::AssetCache* cache = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarla::fuzz::quietLog();
    root = tarla::fuzz::scratchFolder();
    namespace fs = std::filesystem;
    // The test models' files, so that the buffers a seed names are there.
    fs::create_directories(fs::path(root) / "models");
    for (const auto& entry : fs::directory_iterator(std::string(TARLA_TEST_DATA) + "/platform/gles/assets/models"))
        fs::copy_file(entry.path(), fs::path(root) / "models" / entry.path().filename(), fs::copy_options::overwrite_existing);
    cache = new tarla::gles::AssetCache(root);  // kept to the end of the process
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const bool binary = size >= 4 && std::memcmp(data, "glTF", 4) == 0;
    const std::string path = binary ? "models/fuzz.glb" : "models/fuzz.gltf";
    tarla::fuzz::writeFile(root + "/" + path, data, size);
    auto whole = tarla::gles::loadGltfMesh(*cache, path);
    if (auto model = tarla::gles::loadGltfModel(*cache, path))
        for (size_t i = 0; i < model->meshes.size() && i < 2; ++i)
            if (const auto& mesh = model->meshes[i]; !mesh->name.empty()) (void)tarla::gles::loadGltfMesh(*cache, path + "#" + mesh->name);
    tarla::fuzz::forgetLog();
    return 0;
}
