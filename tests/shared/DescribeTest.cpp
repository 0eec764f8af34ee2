// Component descriptions: the moments a type declares, its fields and operations.
#include <gtest/gtest.h>
#include <atomic>
#include <cstdlib>
#include <new>
#include "shared/Describe.h"

// Live allocations of this test program, to see what a registry leaves behind.
namespace {
// Atomic because operator new and delete can be called from any thread.
std::atomic<long> liveAllocations{0};
}
// Replaces the global operator for the whole program. The standard new[] calls it as well, so
// arrays are counted too. A request for 0 bytes asks for 1, since malloc(0) may return null and
// that would be taken for a lack of memory.
void* operator new(std::size_t n) {
    if (void* p = std::malloc(n ? n : 1)) {
        ++liveAllocations;
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    // Deleting null is allowed and was never counted, so it must not lower the count.
    if (!p) return;
    --liveAllocations;
    std::free(p);
}
// Passes on to the plain form, so that each block is uncounted once whichever form the compiler
// picks.
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace tarla {
namespace {
// Declares a single moment, so that the other slots can be checked for null.
class OnlyUpdate : public Component {
public:
    void update() {}
};

class Everything : public Component {
public:
    void created() {}
    void firstFrame() {}
    void update() {}
    void afterUpdate() {}
    void physicsStep() {}
    void afterRender() {}
    void renderObject() {}
    void gui() {}
    void destroyed() {}
    void triggerEnter(Collider&) {}
    void triggerLeave(Collider&) {}
    void pointerDown(const PointerEvent&) {}
    void pointerDrag(const PointerEvent&) {}
    void pointerUp(const PointerEvent&) {}
};

// Has a field and the three shapes an operation can take: a method without argument, a method
// taking a string, and a function given the component. heard keeps the order of the calls.
class Gearbox : public Component {
public:
    int speed = 0;
    std::string heard;
    void shift() { heard += "shift "; }
    void say(const std::string& w) { heard += w; }
    static void describe(Describe<Gearbox>& d) {
        d.field("speed", &Gearbox::speed);
        d.op("shift", &Gearbox::shift);
        d.op("say", &Gearbox::say);
        d.op("twice", [](Gearbox& g) { g.shift(); g.shift(); });
    }
};

enum class Gear { Park, Drive };
class Shifter : public Component {
public:
    Gear gear = Gear::Park;
    // The names stand in the order of the enum's values, so "Park" goes with 0 and "Drive" with 1.
    static void describe(Describe<Shifter>& d) { d.field("gear", &Shifter::gear, {"Park", "Drive"}); }
};

TEST(Describe, OnlyDeclaredMomentsAreCalled) {
    ComponentRegistry registry;
    const Moments& m = registry.add<OnlyUpdate>("OnlyUpdate").moments;
    EXPECT_NE(m.update, nullptr);
    // A braced list needs one pointer type, so the moments that take an argument are checked on
    // their own below.
    for (auto fn : {m.created, m.firstFrame, m.afterUpdate, m.physicsStep, m.afterRender, m.renderObject, m.gui, m.destroyed})
        EXPECT_EQ(fn, nullptr);
    EXPECT_EQ(m.triggerEnter, nullptr);
    EXPECT_EQ(m.pointerDown, nullptr);

    const Moments& all = registry.add<Everything>("Everything").moments;
    for (auto fn : {all.created, all.firstFrame, all.update, all.afterUpdate, all.physicsStep, all.afterRender,
                    all.renderObject, all.gui, all.destroyed})
        EXPECT_NE(fn, nullptr);
    EXPECT_NE(all.triggerEnter, nullptr);
    EXPECT_NE(all.triggerLeave, nullptr);
    EXPECT_NE(all.pointerDown, nullptr);
    EXPECT_NE(all.pointerDrag, nullptr);
    EXPECT_NE(all.pointerUp, nullptr);
}

TEST(Describe, FieldsAndOperationsByName) {
    ComponentRegistry registry;
    const ComponentType& type = registry.add<Gearbox>("Gearbox");
    // Lookup by name and by C++ type must give the very same object, and names are matched with
    // their case.
    EXPECT_EQ(registry.find("Gearbox"), &type);
    EXPECT_EQ(registry.find(typeid(Gearbox)), &type);
    EXPECT_EQ(registry.find("gearbox"), nullptr);
    // Gearbox does not describe this field itself.
    ASSERT_NE(type.findField("enabled"), nullptr) << "every component has it";
    ASSERT_NE(type.findField("speed"), nullptr);
    EXPECT_EQ(type.findField("speed")->type->kind, FieldKind::Int);

    auto c = type.create();
    // The cast is sound because this type was registered for Gearbox. The component belongs to c,
    // so g is good only while c lives.
    auto& g = static_cast<Gearbox&>(*c);
    *static_cast<int*>(type.findField("speed")->address(g)) = 30;
    // The field was written through an untyped address, so this shows that the address points into
    // this very component.
    EXPECT_EQ(g.speed, 30);
    EXPECT_FALSE(type.findOperation("shift")->takesString);
    EXPECT_TRUE(type.findOperation("say")->takesString);
    // Only put together here and run by invoke() after "twice", which is why "hi" comes last in
    // heard.
    OperationCall call{&g, type.findOperation("say"), "hi"};
    type.findOperation("twice")->call(g, "");
    call.invoke();
    EXPECT_EQ(g.heard, "shift shift hi");
    EXPECT_EQ(type.findOperation("fly"), nullptr);
}

TEST(Describe, EnumFieldKeepsItsNames) {
    // A registry for the whole run (see the next test for why).
    static const ComponentRegistry* registry = [] {
        // Filled through a non-const pointer first, then kept as const in the static, which is set
        // once and never deleted.
        auto* r = new ComponentRegistry;
        r->add<Shifter>("Shifter");
        return r;
    }();
    const FieldInfo* gear = registry->find("Shifter")->findField("gear");
    ASSERT_NE(gear, nullptr);
    EXPECT_EQ(gear->type->kind, FieldKind::Enum);
    EXPECT_EQ(gear->type->enumNames, (std::vector<std::string>{"Park", "Drive"}));
}

// Describing enum fields makes field types; the registry owns them.
TEST(Describe, ARegistryLeavesNothingBehind) {
    { ComponentRegistry warmUp; warmUp.add<Gearbox>("Gearbox"); }
    // Read after a first registry has come and gone, so that memory set aside once on first use is
    // not counted against the ones below.
    const long before = liveAllocations;
    { ComponentRegistry registry; registry.add<Gearbox>("Gearbox"); }
    // The inner block has ended, so the registry is already destroyed when the count is read.
    EXPECT_EQ(liveAllocations - before, 0) << "without an enum field";
    { ComponentRegistry registry; registry.add<Shifter>("Shifter"); }
    // Measured from the same starting count, so it takes in both registries and not just the one
    // with the enum field.
    EXPECT_EQ(liveAllocations - before, 0) << "allocations left alive by a registry that is gone";
}
}  // namespace
}  // namespace tarla
