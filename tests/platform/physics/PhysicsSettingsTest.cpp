// assets/settings/physics.json: the shipped file, and faults reported with their place.
#include <gtest/gtest.h>
#include "platform/physics/PhysicsSettingsFile.h"
#include "Collect.h"

namespace tarla::testing {
TEST(PhysicsSettingsFile, ShippedFileNamesTheGameLayers) {
    PhysicsSettings s;
    DataErrors errors;
    ASSERT_TRUE(collect(loadPhysicsSettings(TARLA_SOURCE_ASSETS), s, errors)) << (errors.empty() ? "" : errors[0].message);
    // Looked up by name, so the shipped file may reorder its layers; only Default is pinned to a
    // place, index 0.
    for (const char* name : {"Default", "Ground", "Vehicle", "Snow", "Trigger"}) EXPECT_GE(s.layerIndex(name), 0) << name;
    EXPECT_EQ(s.layerIndex("Default"), 0);
    EXPECT_FALSE(s.layersCollide(s.layerIndex("Trigger"), s.layerIndex("Ground")));
    EXPECT_TRUE(s.layersCollide(s.layerIndex("Vehicle"), s.layerIndex("Ground")));
    EXPECT_NEAR(s.gravity.y, -9.81f, 1e-4f);
}

// The empty string still takes up place 1, which is why Ice gets index 2 and not 1.
TEST(PhysicsSettingsFile, LayersByPlaceAndIgnoredPairsBothWays) {
    PhysicsSettings s;
    DataErrors errors;
    ASSERT_TRUE(collect(parsePhysicsSettings(R"({"layers": ["Default", "", "Ice"], "ignoreCollisions": [["Ice", "Default"]],
                                         "gravity": [0, -3, 1]})",
                                     "physics.json"), s, errors));
    EXPECT_EQ(s.layerIndex("Ice"), 2);
    // An empty name marks an unnamed layer and must not be found by lookup, although place 1 holds
    // exactly that text.
    EXPECT_EQ(s.layerIndex(""), -1);
    // The file lists the pair once, as Ice then Default; the lookup has to give the same answer in
    // either order.
    EXPECT_FALSE(s.layersCollide(0, 2));
    EXPECT_FALSE(s.layersCollide(2, 0));
    EXPECT_TRUE(s.layersCollide(2, 2));
    // Layer 31 has no name here, yet it collides like the others: only listed pairs are ignored.
    EXPECT_TRUE(s.layersCollide(0, 31));
    EXPECT_EQ(s.gravity, vec3(0.0f, -3.0f, 1.0f));
    EXPECT_EQ(s.fieldNames()[1], "1") << "an unnamed layer is written by its number";
}

namespace {
// One broken settings text and the single error it must give. A line of 0 goes with the texts that
// are valid JSON but have wrong content; there the pointer alone gives the place.
struct FaultCase {
    const char* name;
    const char* text;
    const char* where;  // JSON pointer of the fault
    int line;
};
class PhysicsSettingsFault : public ::testing::TestWithParam<FaultCase> {};
}  // namespace

TEST_P(PhysicsSettingsFault, IsReportedWithItsPlaceAndChangesNothing) {
    const FaultCase& c = GetParam();
    PhysicsSettings s;
    // A marker set before parsing: if a failed parse wrote its partial result into the settings,
    // this name would be lost.
    s.layerNames[5] = "Kept";
    DataErrors errors;
    EXPECT_FALSE(collect(parsePhysicsSettings(c.text, "settings/physics.json"), s, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "settings/physics.json");
    EXPECT_EQ(errors[0].where, c.where);
    EXPECT_EQ(errors[0].line, c.line);
    EXPECT_EQ(s.layerNames[5], "Kept");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PhysicsSettingsFault,
    ::testing::Values(FaultCase{"UnknownKey", R"({"layers": [], "gravty": [0, -9.8, 0]})", "/gravty", 0},
                      FaultCase{"GravityNotAVector", R"({"gravity": [0, -9.8]})", "/gravity", 0},
                      FaultCase{"LayerNotAString", R"({"layers": ["Default", 3]})", "/layers/1", 0},
                      FaultCase{"LayerTwice", R"({"layers": ["Default", "Snow", "Snow"]})", "/layers/2", 0},
                      FaultCase{"TooManyLayers",
                                R"({"layers": ["0","1","2","3","4","5","6","7","8","9","10","11","12","13","14","15","16",
                                               "17","18","19","20","21","22","23","24","25","26","27","28","29","30","31","32"]})",
                                "/layers", 0},
                      FaultCase{"IgnoreUnknownLayer", R"({"layers": ["Default"], "ignoreCollisions": [["Default", "Mud"]]})",
                                "/ignoreCollisions/0/1", 0},
                      FaultCase{"IgnoreNotAPair", R"({"ignoreCollisions": [["Default"]]})", "/ignoreCollisions/0", 0},
                      FaultCase{"NotJson", "{\n \"layers\": [\n  \"Default\",\n ]\n}", "", 4}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace tarla::testing
