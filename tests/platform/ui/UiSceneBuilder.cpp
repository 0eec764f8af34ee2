/*
 * Puts together small UI scenes for tests out of panels, elements placed in them, and calls that
 * buttons can be bound to. The constructor registers the component types first, and a test then
 * makes a panel, hangs elements under it and starts the scene last.
 */
#include "UiSceneBuilder.h"

namespace tarla::testing {
UiSceneBuilder::UiSceneBuilder() {
    registry.add<Panel>("Panel");
    registry.add<UiRect>("UiRect");
    registry.add<Image>("Image");
    registry.add<Button>("Button");
    registry.add<PointerLog>("PointerLog");
    registry.add<Calls>("Calls");
}

SceneObject& UiSceneBuilder::panel(const std::string& name, int sortOrder, float referenceWidth, float referenceHeight) {
    SceneObject& o = scene_.createObject(name, nullptr);
    Panel& p = add<Panel>(o);
    p.sortOrder = sortOrder;
    p.referenceWidth = referenceWidth;
    p.referenceHeight = referenceHeight;
    return o;
}

// Both anchors are set to the same point, so the element does not stretch with its parent and its
// size is simply the given one.
SceneObject& UiSceneBuilder::element(const std::string& name, SceneObject& parent, vec2 position, vec2 size, vec2 anchor,
                                     vec2 pivot) {
    SceneObject& o = scene_.createObject(name, &parent);
    UiRect& r = add<UiRect>(o);
    r.anchorFrom = r.anchorTo = anchor;
    r.pivot = pivot;
    r.position = position;
    r.size = size;
    return o;
}

// The call holds a pointer to the target, which must outlive it. findOperation() gives null for a
// name the type does not describe, so op must be spelled as in Calls::describe().
OperationCall UiSceneBuilder::call(Calls& target, const std::string& op, const std::string& arg) const {
    OperationCall c;
    c.target = &target;
    c.operation = target.type().findOperation(op);
    c.argument = arg;
    return c;
}
}  // namespace tarla::testing
