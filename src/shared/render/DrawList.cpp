#include "shared/render/DrawList.h"
#include <algorithm>
#include "shared/render/Material.h"
#include "shared/render/View.h"

namespace tarla {
void DrawList::add(const Mesh& mesh, int subMesh, const Material& material, const mat4& objectToWorld) {
    items_.push_back(Item{&mesh, subMesh, &material, objectToWorld, 0.0f});
}

void DrawList::sort(const View& view) {
    for (Item& item : items_) {
        vec4 p = view.view * item.objectToWorld[3];
        item.viewDepth = -p.z;
    }
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        int qa = a.material->renderQueue, qb = b.material->renderQueue;
        if (qa != qb) return qa < qb;
        bool opaque = qa < 2500;
        return opaque ? a.viewDepth < b.viewDepth : a.viewDepth > b.viewDepth;
    });
}
}  // namespace tarla
