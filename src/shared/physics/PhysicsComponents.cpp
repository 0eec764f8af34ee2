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
// Field types made here live as long as the program, like the registered types that use them.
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

void addCurveFields(ComponentType& type, const std::string& prefix, GripCurve WheelCollider::*curve) {
    struct CurveField {
        const char* name;
        float GripCurve::*member;
    };
    static const CurveField parts[] = {{"peakSlip", &GripCurve::peakSlip},
                                 {"peakGrip", &GripCurve::peakGrip},
                                 {"slideSlip", &GripCurve::slideSlip},
                                 {"slideGrip", &GripCurve::slideGrip},
                                 {"scale", &GripCurve::scale}};
    for (const CurveField& p : parts) {
        FieldInfo f;
        f.name = prefix + "." + p.name;
        f.type = &fieldTypeOf<float>();
        f.address = [curve, member = p.member](Component& c) -> void* {
            return &(static_cast<WheelCollider&>(c).*curve.*member);
        };
        type.fields.push_back(std::move(f));
    }
}

void addWheelStructFields(ComponentType& type) {
    const FieldType& number = fieldTypeOf<float>();
    addField<WheelCollider>(type, "suspension.spring", number, [](WheelCollider& w) -> void* { return &w.suspension.spring; });
    addField<WheelCollider>(type, "suspension.damper", number, [](WheelCollider& w) -> void* { return &w.suspension.damper; });
    addField<WheelCollider>(type, "suspension.restPoint", number,
                            [](WheelCollider& w) -> void* { return &w.suspension.restPoint; });
    addCurveFields(type, "forwardGrip", &WheelCollider::forwardGrip);
    addCurveFields(type, "sideGrip", &WheelCollider::sideGrip);
}
}  // namespace

void registerPhysicsComponents(ComponentRegistry& registry) {
    const FieldType& layers = layerFieldType();
    registry.add<Rigidbody>("Rigidbody");
    addLayerField<BoxCollider>(registry.add<BoxCollider>("BoxCollider"), layers);
    addLayerField<SphereCollider>(registry.add<SphereCollider>("SphereCollider"), layers);
    addLayerField<CapsuleCollider>(registry.add<CapsuleCollider>("CapsuleCollider"), layers);
    addLayerField<MeshCollider>(registry.add<MeshCollider>("MeshCollider"), layers);
    ComponentType& wheel = registry.add<WheelCollider>("WheelCollider");
    addLayerField<WheelCollider>(wheel, layers);
    addWheelStructFields(wheel);
}
}  // namespace tarla
