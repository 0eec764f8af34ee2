#include "shared/render/DrawList.h"
#include <algorithm>
#include "shared/render/Material.h"
#include "shared/render/View.h"

namespace tarla {
void DrawList::add(const Mesh& mesh, int subMesh, const Material& material, const mat4& objectToWorld) {
    items_.push_back(Item{&mesh, subMesh, &material, objectToWorld, 0.0f, static_cast<uint32_t>(items_.size())});
}

void DrawList::sort(const View& view) {
    for (Item& item : items_) {
        vec4 p = view.view * item.objectToWorld[3];
        item.viewDepth = -p.z;
    }
    // std::stable_sort would take a buffer from the heap every frame; the order field keeps
    // equal items as they were instead.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        int qa = a.material->renderQueue, qb = b.material->renderQueue;
        if (qa != qb) return qa < qb;
        if (a.viewDepth != b.viewDepth) return qa < 2500 ? a.viewDepth < b.viewDepth : a.viewDepth > b.viewDepth;
        return a.order < b.order;
    });
}
}  // namespace tarla
