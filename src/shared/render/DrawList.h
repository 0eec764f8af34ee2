#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "shared/Math.h"

namespace tarla {
class Material;
class Mesh;
class Shader;
struct View;

// The objects a camera draws in one render: mesh, sub-mesh, material and object-to-world
// matrix. The camera refills the same list every frame (clear keeps its memory), sorts it and
// hands it to Draw::Draw, with a replacement shader when it has one.
class DrawList {
public:
    struct Item {
        const Mesh* mesh = nullptr;
        int subMesh = 0;
        const Material* material = nullptr;
        mat4 objectToWorld{1.0f};
        float viewDepth = 0.0f;  // filled by sort
        uint32_t order = 0;      // when it was added: equal items keep this order
    };

    void clear() { items_.clear(); }
    void add(const Mesh& mesh, int subMesh, const Material& material, const mat4& objectToWorld);
    // Opaque queues (below 2500) front to back, then the others back to front, queue first;
    // equal ones in the order added. Allocates nothing.
    void sort(const View& view);
    const std::vector<Item>& items() const { return items_; }

private:
    std::vector<Item> items_;
};

// Drawing with a replacement shader by tag: an object whose own shader has the tag `tag` is
// drawn with the replacement shader's pass that has the same value for that tag; objects
// without the tag, or whose value no pass of the replacement matches, are not drawn. The
// object's own material still supplies the property values. With an empty tag every object is
// drawn with the replacement's first pass.
struct Replacement {
    const Shader* shader = nullptr;
    std::string tag;
};
}  // namespace tarla
