#pragma once
// The one description of each component type: its fields (what a scene file may set), its
// public operations (what a UI button may call) and the moments it implements. The scene
// loader, check-scenes, the dump and UI bindings all read it.
//
//   static void describe(Describe<kaza>& d) {
//       d.field("hudcanvas", &kaza::hudcanvas);
//       d.op("yes", &kaza::yes);
//   }
#include <concepts>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>
#include "shared/Asset.h"
#include "shared/Component.h"
#include "shared/Math.h"

namespace tarla {
class SceneObject;
class Collider;
struct PointerEvent;
struct OperationInfo;

enum class FieldKind : unsigned char {
    Bool, Int, Float, String, Vec2, Vec3, Vec4, Quat,
    Enum,       // stored as int; written as a name or a number
    Object,     // SceneObject*, written as a path
    Transform,  // Transform* of a scene object, written as the object's path
    Component,  // T* for a component type T, written as the path of the object carrying it
    Asset,      // T* for an asset type T, written as a path under assets/
    Call,       // OperationCall: a bound public operation (UI buttons)
    Array,      // std::vector<E>
};

struct FieldType {
    FieldKind kind = FieldKind::Int;
    // Array
    const FieldType* element = nullptr;
    size_t (*arraySize)(const void* field) = nullptr;
    void (*arrayResize)(void* field, size_t n) = nullptr;
    void* (*arrayAt)(void* field, size_t i) = nullptr;
    // Component: assigns if the component is of the field's type.
    bool (*assignComponent)(void* field, tarla::Component* c) = nullptr;
    tarla::Component* (*readComponent)(const void* field) = nullptr;
    const std::type_info* componentType = nullptr;
    // Asset: assigns if the asset is of the field's type.
    AssetKind asset = AssetKind::Count;
    bool (*assignAsset)(void* field, Asset* a) = nullptr;
    Asset* (*readAsset)(const void* field) = nullptr;
    // Enum
    std::vector<std::string> enumNames;
};

// A public operation bound in scene data, with its optional string argument.
struct OperationCall {
    tarla::Component* target = nullptr;
    const OperationInfo* operation = nullptr;
    std::string argument;
    void invoke() const;
};

// The values a number field (or each component of a vector field, each entry of a list) may
// take; a scene value outside them does not load.
struct FieldRange {
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    bool lowOpen = false;     // low itself is not allowed
    bool powerOfTwo = false;  // only whole powers of two between low and high
    bool contains(double v) const {
        if (!((lowOpen ? v > low : v >= low) && v <= high)) return false;
        return !powerOfTwo || isPowerOfTwo(v);
    }
    bool bounded() const { return low > -std::numeric_limits<double>::infinity() || high < std::numeric_limits<double>::infinity(); }
    std::string text() const;  // "above 0", "from 3 to 256", "at least 0", "a power of two from 16 to 1024"
    static bool isPowerOfTwo(double v);
};

struct FieldInfo {
    std::string name;
    FieldRange range;
    const FieldType* type = nullptr;
    std::function<void*(tarla::Component&)> address;
    // A reference the component cannot work without: a scene that leaves it (or, for a list,
    // any entry) empty does not load.
    bool required = false;
    // Shown in the dump, under the field's name (an empty reference is left out).
    bool dumped = false;
    // A list field: the most entries a scene may give it.
    size_t maxEntries = std::numeric_limits<size_t>::max();
};

// A rule between fields (two lists of the same length, say): returns what is wrong, empty when
// the component is fine. `field` names the field the fault is reported at; empty, the component.
struct ComponentCheck {
    std::string field;
    std::function<std::string(const tarla::Component&)> rule;
    std::string operator()(const tarla::Component& c) const { return rule(c); }
};

struct OperationInfo {
    std::string name;
    bool takesString = false;
    std::function<void(tarla::Component&, const std::string&)> call;
};

struct Moments {
    using Fn = void (*)(tarla::Component&);
    using TriggerFn = void (*)(tarla::Component&, Collider&);
    using PointerFn = void (*)(tarla::Component&, const PointerEvent&);
    Fn created = nullptr, firstFrame = nullptr, update = nullptr, afterUpdate = nullptr,
       physicsStep = nullptr, afterRender = nullptr, renderObject = nullptr, gui = nullptr,
       destroyed = nullptr, gpuRestarted = nullptr;
    TriggerFn triggerEnter = nullptr, triggerLeave = nullptr;
    PointerFn pointerDown = nullptr, pointerDrag = nullptr, pointerUp = nullptr;
};

struct ComponentType {
    std::string name;
    std::type_index cppType{typeid(void)};
    std::function<std::unique_ptr<tarla::Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    Moments moments;
    // Rules between fields: the loader runs them once the scene's references are resolved.
    std::vector<ComponentCheck> checks;
    // Where the dump shows the dumped fields: empty, on the object's own entry; else in an
    // object under this key.
    std::string dumpKey;
    // Field types made for this component alone (enum fields).
    std::vector<std::unique_ptr<FieldType>> ownedFieldTypes;

    const FieldInfo* findField(std::string_view n) const {
        for (auto& f : fields) if (f.name == n) return &f;
        return nullptr;
    }
    const OperationInfo* findOperation(std::string_view n) const {
        for (auto& o : operations) if (o.name == n) return &o;
        return nullptr;
    }
};

// ---- field types -------------------------------------------------------------------------
template <class F> struct FieldTypeOf;

template <class F> const FieldType& fieldTypeOf() {
    static const FieldType t = FieldTypeOf<F>::make();
    return t;
}

#define TARLA_PLAIN_FIELD(CppType, Kind) \
    template <> struct FieldTypeOf<CppType> { static FieldType make() { FieldType t; t.kind = FieldKind::Kind; return t; } };
TARLA_PLAIN_FIELD(bool, Bool)
TARLA_PLAIN_FIELD(int, Int)
TARLA_PLAIN_FIELD(float, Float)
TARLA_PLAIN_FIELD(std::string, String)
TARLA_PLAIN_FIELD(vec2, Vec2)
TARLA_PLAIN_FIELD(vec3, Vec3)
TARLA_PLAIN_FIELD(vec4, Vec4)
TARLA_PLAIN_FIELD(quat, Quat)
TARLA_PLAIN_FIELD(SceneObject*, Object)
TARLA_PLAIN_FIELD(OperationCall, Call)
#undef TARLA_PLAIN_FIELD

template <> struct FieldTypeOf<Transform*> {
    static FieldType make() {
        FieldType t;
        t.kind = FieldKind::Transform;
        return t;
    }
};

template <class T> requires std::derived_from<T, tarla::Component>
struct FieldTypeOf<T*> {
    static FieldType make() {
        FieldType t;
        t.kind = FieldKind::Component;
        t.componentType = &typeid(T);
        t.assignComponent = [](void* field, tarla::Component* c) {
            T* typed = dynamic_cast<T*>(c);
            if (c && !typed) return false;
            *static_cast<T**>(field) = typed;
            return true;
        };
        t.readComponent = [](const void* field) -> tarla::Component* { return *static_cast<T* const*>(field); };
        return t;
    }
};

template <class T> requires std::derived_from<T, Asset>
struct FieldTypeOf<T*> {
    static FieldType make() {
        FieldType t;
        t.kind = FieldKind::Asset;
        t.asset = T::assetKind;
        t.readAsset = [](const void* field) -> Asset* { return *static_cast<T* const*>(field); };
        t.assignAsset = [](void* field, Asset* a) {
            T* typed = dynamic_cast<T*>(a);
            if (a && !typed) return false;
            *static_cast<T**>(field) = typed;
            return true;
        };
        return t;
    }
};

template <class E> struct FieldTypeOf<std::vector<E>> {
    static FieldType make() {
        FieldType t;
        t.kind = FieldKind::Array;
        t.element = &fieldTypeOf<E>();
        t.arraySize = [](const void* f) { return static_cast<const std::vector<E>*>(f)->size(); };
        t.arrayResize = [](void* f, size_t n) { static_cast<std::vector<E>*>(f)->resize(n); };
        t.arrayAt = [](void* f, size_t i) -> void* { return &(*static_cast<std::vector<E>*>(f))[i]; };
        return t;
    }
};

// ---- moment detection --------------------------------------------------------------------
template <class T> Moments detectMoments() {
    Moments m;
    if constexpr (requires(T& t) { t.created(); }) m.created = [](tarla::Component& c) { static_cast<T&>(c).created(); };
    if constexpr (requires(T& t) { t.firstFrame(); }) m.firstFrame = [](tarla::Component& c) { static_cast<T&>(c).firstFrame(); };
    if constexpr (requires(T& t) { t.update(); }) m.update = [](tarla::Component& c) { static_cast<T&>(c).update(); };
    if constexpr (requires(T& t) { t.afterUpdate(); }) m.afterUpdate = [](tarla::Component& c) { static_cast<T&>(c).afterUpdate(); };
    if constexpr (requires(T& t) { t.physicsStep(); }) m.physicsStep = [](tarla::Component& c) { static_cast<T&>(c).physicsStep(); };
    if constexpr (requires(T& t) { t.afterRender(); }) m.afterRender = [](tarla::Component& c) { static_cast<T&>(c).afterRender(); };
    if constexpr (requires(T& t) { t.renderObject(); }) m.renderObject = [](tarla::Component& c) { static_cast<T&>(c).renderObject(); };
    if constexpr (requires(T& t) { t.gui(); }) m.gui = [](tarla::Component& c) { static_cast<T&>(c).gui(); };
    if constexpr (requires(T& t) { t.destroyed(); }) m.destroyed = [](tarla::Component& c) { static_cast<T&>(c).destroyed(); };
    if constexpr (requires(T& t) { t.gpuRestarted(); })
        m.gpuRestarted = [](tarla::Component& c) { static_cast<T&>(c).gpuRestarted(); };
    if constexpr (requires(T& t, Collider& o) { t.triggerEnter(o); })
        m.triggerEnter = [](tarla::Component& c, Collider& o) { static_cast<T&>(c).triggerEnter(o); };
    if constexpr (requires(T& t, Collider& o) { t.triggerLeave(o); })
        m.triggerLeave = [](tarla::Component& c, Collider& o) { static_cast<T&>(c).triggerLeave(o); };
    if constexpr (requires(T& t, const PointerEvent& e) { t.pointerDown(e); })
        m.pointerDown = [](tarla::Component& c, const PointerEvent& e) { static_cast<T&>(c).pointerDown(e); };
    if constexpr (requires(T& t, const PointerEvent& e) { t.pointerDrag(e); })
        m.pointerDrag = [](tarla::Component& c, const PointerEvent& e) { static_cast<T&>(c).pointerDrag(e); };
    if constexpr (requires(T& t, const PointerEvent& e) { t.pointerUp(e); })
        m.pointerUp = [](tarla::Component& c, const PointerEvent& e) { static_cast<T&>(c).pointerUp(e); };
    return m;
}

// ---- the describe builder ---------------------------------------------------------------
template <class T> class Describe {
public:
    explicit Describe(ComponentType& type) : type_(type) {}

    template <class F> Describe& field(std::string name, F T::*member) {
        FieldInfo info;
        info.name = std::move(name);
        info.type = &fieldTypeOf<F>();
        info.address = [member](tarla::Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        type_.fields.push_back(std::move(info));
        return *this;
    }
    // A field the component takes from a plain base (its settings), under the same name.
    template <class B, class F> requires(!std::is_same_v<B, T> && std::is_base_of_v<B, T>)
    Describe& field(std::string name, F B::*member) {
        return field(std::move(name), static_cast<F T::*>(member));
    }
    // A field of a plain struct member, written flattened ("suspension.spring").
    template <class S, class F> Describe& field(std::string name, S T::*outer, F S::*inner) {
        FieldInfo info;
        info.name = std::move(name);
        info.type = &fieldTypeOf<F>();
        info.address = [outer, inner](tarla::Component& c) -> void* { return &(static_cast<T&>(c).*outer.*inner); };
        type_.fields.push_back(std::move(info));
        return *this;
    }
    template <class B, class E> requires(!std::is_same_v<B, T> && std::is_base_of_v<B, T> && std::is_enum_v<E>)
    Describe& field(std::string name, E B::*member, std::vector<std::string> names) {
        return field(std::move(name), static_cast<E T::*>(member), std::move(names));
    }
    // An enum field: scene files write one of the names (or its number).
    template <class E> requires std::is_enum_v<E>
    Describe& field(std::string name, E T::*member, std::vector<std::string> names) {
        static_assert(sizeof(E) == sizeof(int));
        type_.ownedFieldTypes.push_back(std::make_unique<FieldType>());
        FieldType* t = type_.ownedFieldTypes.back().get();
        t->kind = FieldKind::Enum;
        t->enumNames = std::move(names);
        FieldInfo info;
        info.name = std::move(name);
        info.type = t;
        info.address = [member](tarla::Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        type_.fields.push_back(std::move(info));
        return *this;
    }

    // Marks the field described last as one the scene must set.
    Describe& required() {
        type_.fields.back().required = true;
        return *this;
    }
    // Shows the field described last in the dump.
    Describe& dumped() {
        type_.fields.back().dumped = true;
        return *this;
    }
    // Shows the dumped fields in an object under `key` of the object's dump entry.
    Describe& dumpUnder(std::string key) {
        type_.dumpKey = std::move(key);
        return *this;
    }
    // Bounds the number field described last: [low, high].
    Describe& range(double low, double high) {
        type_.fields.back().range = FieldRange{low, high, false};
        return *this;
    }
    // Above low (low excluded), at most high.
    Describe& above(double low, double high = std::numeric_limits<double>::infinity()) {
        type_.fields.back().range = FieldRange{low, high, true};
        return *this;
    }
    Describe& atLeast(double low) { return range(low, std::numeric_limits<double>::infinity()); }
    // A whole power of two in [low, high] (texture sides).
    Describe& powerOfTwo(double low, double high) {
        type_.fields.back().range = FieldRange{low, high, false, true};
        return *this;
    }
    // Bounds the length of the list field described last.
    Describe& atMostEntries(size_t n) {
        type_.fields.back().maxEntries = n;
        return *this;
    }
    // A rule between fields: `rule` returns what is wrong with the component, empty when it is fine.
    Describe& check(std::function<std::string(const T&)> rule) { return check(std::string(), std::move(rule)); }
    // The same, reported at the field `field` of the component.
    Describe& check(std::string field, std::function<std::string(const T&)> rule) {
        type_.checks.push_back(ComponentCheck{
            std::move(field), [rule = std::move(rule)](const tarla::Component& c) { return rule(static_cast<const T&>(c)); }});
        return *this;
    }

    template <class B> Describe& op(std::string name, void (B::*fn)()) {
        OperationInfo info;
        info.name = std::move(name);
        info.call = [fn](tarla::Component& c, const std::string&) { (static_cast<T&>(c).*fn)(); };
        type_.operations.push_back(std::move(info));
        return *this;
    }
    template <class B, class S> requires std::constructible_from<S, const std::string&>
    Describe& op(std::string name, void (B::*fn)(S)) {
        OperationInfo info;
        info.name = std::move(name);
        info.takesString = true;
        info.call = [fn](tarla::Component& c, const std::string& arg) { (static_cast<T&>(c).*fn)(arg); };
        type_.operations.push_back(std::move(info));
        return *this;
    }

    // A timed sequence: a button bound to it runs the sequence on the component.
    template <class B> Describe& op(std::string name, Routine (B::*fn)()) {
        OperationInfo info;
        info.name = std::move(name);
        info.call = [fn](tarla::Component& c, const std::string&) { c.startRoutine((static_cast<T&>(c).*fn)()); };
        type_.operations.push_back(std::move(info));
        return *this;
    }
    // A yes/no operation: the bound argument "true" (or "1") is yes, anything else no.
    template <class B> Describe& op(std::string name, void (B::*fn)(bool)) {
        OperationInfo info;
        info.name = std::move(name);
        info.takesString = true;
        info.call = [fn](tarla::Component& c, const std::string& arg) {
            (static_cast<T&>(c).*fn)(arg == "true" || arg == "1");
        };
        type_.operations.push_back(std::move(info));
        return *this;
    }

    // An operation given as a callable on the component, for families of like operations
    // registered in a loop.
    Describe& op(std::string name, std::function<void(T&)> fn) {
        OperationInfo info;
        info.name = std::move(name);
        info.call = [fn = std::move(fn)](tarla::Component& c, const std::string&) { fn(static_cast<T&>(c)); };
        type_.operations.push_back(std::move(info));
        return *this;
    }

private:
    ComponentType& type_;
};

// Component types by name. Filled once at start-up by each subsystem's register function.
class ComponentRegistry {
public:
    template <class T> requires std::derived_from<T, tarla::Component>
    ComponentType& add(std::string name) {
        // Registering a type twice (two rooms listing it) keeps the first registration.
        for (auto& t : types_)
            if (t->name == name && t->cppType == std::type_index(typeid(T))) return *t;
        auto type = std::make_unique<ComponentType>();
        type->name = std::move(name);
        type->cppType = typeid(T);
        type->create = [] { return std::unique_ptr<tarla::Component>(new T()); };
        type->moments = detectMoments<T>();
        type->fields.push_back(enabledField());
        if constexpr (requires(Describe<T>& d) { T::describe(d); }) {
            Describe<T> d(*type);
            T::describe(d);
        }
        types_.push_back(std::move(type));
        return *types_.back();
    }
    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(const std::type_info& cppType) const;
    const std::vector<std::unique_ptr<ComponentType>>& types() const { return types_; }

    // The registry of the running engine, for components added at run time
    // (SceneObject::addComponent). Set by the engine.
    static const ComponentRegistry* current();
    static void setCurrent(const ComponentRegistry* registry);

private:
    static FieldInfo enabledField();
    std::vector<std::unique_ptr<ComponentType>> types_;
};
}  // namespace tarla
