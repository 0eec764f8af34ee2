#include "shared/physics/PhysicsComponents.h"
#include <memory>
#include "shared/physics/BoxCollider.h"
#include "shared/physics/CapsuleCollider.h"
#include "shared/physics/MeshCollider.h"
#include "shared/physics/Physics.h"
#include "shared/physics/Rigidbody.h"
#include "shared/physics/SphereCollider.h"
#include "shared/physics/WheelCollider.h"

namespace tarla {
namespace {
// The layer names come from the physics settings of the moment, so the layer fields are added
// here rather than in the classes' descriptions. Field types made here live as long as the
// program, like the registered types that use them.
const FieldType& layerFieldType() {
    static std::vector<std::unique_ptr<FieldType>> made;
    auto t = std::make_unique<FieldType>();
    t->kind = FieldKind::Enum;
    for (const std::string& name : Physics::settings().fieldNames()) t->enumNames.push_back(name);
    made.push_back(std::move(t));
    return *made.back();
}

template <class T> void addField(ComponentType& type, std::string name, const FieldType& fieldType,
                                 void* (*address)(T&)) {
    FieldInfo f;
    f.name = std::move(name);
    f.type = &fieldType;
    f.address = [address](Component& c) -> void* { return address(static_cast<T&>(c)); };
    type.fields.push_back(std::move(f));
}

template <class T> void addLayerField(ComponentType& type, const FieldType& layers) {
    addField<T>(type, "layer", layers, [](T& c) -> void* { return &c.layer; });
}
}  // namespace

void registerPhysicsComponents(ComponentRegistry& registry) {
    const FieldType& layers = layerFieldType();
    registry.add<Rigidbody>("Rigidbody");
    addLayerField<BoxCollider>(registry.add<BoxCollider>("BoxCollider"), layers);
    addLayerField<SphereCollider>(registry.add<SphereCollider>("SphereCollider"), layers);
    addLayerField<CapsuleCollider>(registry.add<CapsuleCollider>("CapsuleCollider"), layers);
    addLayerField<MeshCollider>(registry.add<MeshCollider>("MeshCollider"), layers);
    addLayerField<WheelCollider>(registry.add<WheelCollider>("WheelCollider"), layers);
}
}  // namespace tarla
