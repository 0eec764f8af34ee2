// Values a component cannot work with are load errors with the file and the JSON pointer of the
// value: the ranges come from the components' descriptions.
#include <gtest/gtest.h>
#include <ostream>
#include "HostileFiles.h"
#include "shared/Scene.h"
#include "vehicle/ArabaScript.h"
#include "Collect.h"

namespace tarla {
namespace {
using testing::HostileTree;

// One component object and the refusal it must cause. The message is a fragment, so "expected
// above 0" also matches a text that goes on with an upper limit.
struct BadValue {
    const char* component;  // a component object of a scene file
    const char* pointer;    // under /objects/0/components/0
    const char* message;
};
// GoogleTest finds this by argument-dependent lookup and prints the component's JSON to name the
// failing case.
void PrintTo(const BadValue& v, std::ostream* os) { *os << v.component; }

class FieldRangeTest : public ::testing::TestWithParam<BadValue> {};

// The bad component is the only one of the only object, so the expected place is the fixed prefix
// plus the case's pointer. Exactly one error is required: a bad value must not set off follow-up
// errors.
TEST_P(FieldRangeTest, IsRefusedWithItsPlace) {
    HostileTree tree;
    tree.write("scenes/s.json", std::string(R"({"objects": [{"name": "A", "components": [)") + GetParam().component + "]}]}");
    DataErrors errors;
    EXPECT_EQ(collect(tree.engine().loader().loadFile("scenes/s.json", "s", 0), errors), nullptr);
    // This has to be an assertion that stops the test, since errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u) << HostileTree::all(errors);
    EXPECT_EQ(errors[0].file, "scenes/s.json");
    EXPECT_EQ(errors[0].where, std::string("/objects/0/components/0") + GetParam().pointer);
    EXPECT_NE(errors[0].message.find(GetParam().message), std::string::npos) << errors[0].text();
}

// A zero tells the two kinds of lower limit apart: fields "above 0" refuse it, while the
// colliders' "from 0" ranges are tried with negative numbers. For an array the pointer goes down
// to the element, so the -2 in [1, -2, 1] is reported at /size/1. The two huge segment counts
// differ by one but fail differently: 18446744073709551615 is the largest unsigned 64-bit integer
// and is still read as an integer, while one more no longer fits, is parsed as a floating-point
// number and is refused as not an integer.
INSTANTIATE_TEST_SUITE_P(
    Values, FieldRangeTest,
    ::testing::Values(
        BadValue{R"({"type": "Camera", "fieldOfView": 0})", "/fieldOfView", "0 is out of range: expected above 0, at most 179"},
        BadValue{R"({"type": "Camera", "fieldOfView": -30})", "/fieldOfView", "expected above 0"},
        BadValue{R"({"type": "Camera", "farPlane": 0})", "/farPlane", "expected above 0"},
        BadValue{R"({"type": "Camera", "nearPlane": -0.1})", "/nearPlane", "expected above 0"},
        BadValue{R"({"type": "BoxCollider", "size": [1, -2, 1]})", "/size/1", "-2 is out of range: expected from 0 to 10000"},
        BadValue{R"({"type": "SphereCollider", "radius": -0.5})", "/radius", "expected from 0 to 1000"},
        BadValue{R"({"type": "CapsuleCollider", "height": -1})", "/height", "expected from 0 to 1000"},
        BadValue{R"({"type": "Rigidbody", "mass": 0})", "/mass", "expected above 0, at most 1e+06"},
        BadValue{R"({"type": "Rigidbody", "mass": -1500})", "/mass", "expected above 0"},
        BadValue{R"({"type": "Rigidbody", "mass": 1e38})", "/mass", "1e+38 is out of range"},
        BadValue{R"({"type": "WheelCollider", "radius": 0})", "/radius", "expected above 0"},
        BadValue{R"({"type": "MeshRenderer", "primitive": "sphere", "segments": 2147483647})", "/segments",
                 "expected from 0 to 1024"},
        BadValue{R"({"type": "MeshRenderer", "radius": -1})", "/radius", "expected at least 0"},
        BadValue{R"({"type": "ArabaScript", "maksimumHiz": 0})", "/maksimumHiz", "expected above 0"},
        // Numbers the field's type cannot hold at all.
        BadValue{R"({"type": "MeshRenderer", "segments": 18446744073709551615})", "/segments", "integer out of range"},
        BadValue{R"({"type": "MeshRenderer", "segments": 18446744073709551616})", "/segments", "expected an integer"},
        BadValue{R"({"type": "MeshRenderer", "segments": -9223372036854775808})", "/segments", "integer out of range"},
        BadValue{R"({"type": "Camera", "depth": 1e39})", "/depth", "number out of range: a float holds at most 3.4e38"}));

// Values on the limits themselves must load: 179 degrees, a mass of 1000000 and 1024 segments are
// upper ends, and the zero box sizes are an inclusive lower end. A limit made exclusive by mistake
// fails here.
TEST(FieldRanges, ValuesInsideTheRangesLoad) {
    HostileTree tree;
    tree.write("scenes/s.json", R"({"objects": [{"name": "A", "components": [
        {"type": "Camera", "fieldOfView": 179, "nearPlane": 0.01, "farPlane": 5000},
        {"type": "BoxCollider", "size": [0, 0, 0]},
        {"type": "Rigidbody", "mass": 1000000},
        {"type": "MeshRenderer", "primitive": "sphere", "segments": 1024, "rings": 0}]}]})");
    DataErrors errors;
    EXPECT_NE(collect(tree.engine().loader().loadFile("scenes/s.json", "s", 0), errors), nullptr) << HostileTree::all(errors);
}

// The third member leaves out the lower limit: {0, 1, true} refuses 0 and {0, 1, false} accepts
// it. A range with nothing set reads as "any number".
TEST(FieldRanges, RangesReadAsText) {
    EXPECT_EQ((FieldRange{0, 179, true}.text()), "above 0, at most 179");
    EXPECT_EQ((FieldRange{3, 256, false}.text()), "from 3 to 256");
    EXPECT_EQ(FieldRange{}.text(), "any number");
    EXPECT_FALSE((FieldRange{0, 1, true}.contains(0)));
    EXPECT_TRUE((FieldRange{0, 1, false}.contains(0)));
}

// Each wheel collider turns the wheel mesh of the same index: fewer meshes than colliders would
// index past the list on the first frame.
TEST(FieldRanges, ArabaScriptNeedsAMeshForEveryWheel) {
    // No scene is loaded: the check is taken from the registry and called directly on a component
    // whose lists are only resized. It returns the complaint as text, 2 meshes against 4
    // colliders, and an empty string once both lists hold 4.
    HostileTree tree;
    const ComponentType* type = tree.engine().registry().find("ArabaScript");
    ASSERT_NE(type, nullptr);
    ASSERT_EQ(type->checks.size(), 1u);
    ArabaScript car;
    car.tekerColliderlar.resize(4);
    car.tekerMeshler.resize(2);
    EXPECT_EQ(type->checks[0](car), "tekerMeshler lists 2 meshes for 4 tekerColliderlar");
    car.tekerMeshler.resize(4);
    EXPECT_EQ(type->checks[0](car), "");
}
}  // namespace
}  // namespace tarla
