// The data-error record and the result readers return it in: the one line a user sees, and
// values and faults passing from one result to another.
#include <gtest/gtest.h>
#include <memory>
#include "shared/DataResult.h"

namespace tarla {
namespace {
struct TextCase {
    DataError error;
    const char* text;
};

// Each case pairs an error with the single line it should print, built as file:line: place:
// message.
class DataErrorText : public ::testing::TestWithParam<TextCase> {};

TEST_P(DataErrorText, LeavesOutEmptyPartsWithTheirSeparator) { EXPECT_EQ(GetParam().error.text(), GetParam().text); }

// A line of 0 means there is none, so "materials/m.json" is followed by ": " with no number. When
// the file is empty the text starts with the place, and when only the file is set no separator
// trails after it.
INSTANTIATE_TEST_SUITE_P(
    Places, DataErrorText,
    ::testing::Values(
        TextCase{{"scenes/menu.json", "/objects/2/type", 12, "unknown type"}, "scenes/menu.json:12: /objects/2/type: unknown type"},
        TextCase{{"scenes/menu.json", "", 12, "malformed JSON: x"}, "scenes/menu.json:12: malformed JSON: x"},
        TextCase{{"materials/m.json", "/shader", 0, "a material names its shader"},
                 "materials/m.json: /shader: a material names its shader"},
        TextCase{{"shaders/s.json", "line 3, column 4", 0, "syntax error"}, "shaders/s.json: line 3, column 4: syntax error"},
        TextCase{{"", "accessors/3", 0, "past the end"}, "accessors/3: past the end"},
        TextCase{{"", "", 0, "unknown option \"--bogus\""}, "unknown option \"--bogus\""},
        TextCase{{"a.json under /x", "", 0, "file not found"}, "a.json under /x: file not found"},
        TextCase{{"textures/t.png", "", 0, ""}, "textures/t.png"}));

// The virtual destructor is needed because a Derived is deleted here through a unique_ptr to Base.
struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {
    int n = 7;
};

TEST(DataResult, AValueMovesOutAndConvertsToTheResultOfItsBase) {
    DataResult<std::unique_ptr<Derived>> made = std::make_unique<Derived>();
    ASSERT_TRUE(made);
    // Kept to show that the same object travels through both results and is not made anew.
    Derived* raw = made->get();
    DataResult<std::unique_ptr<Base>> asBase = std::move(made);
    ASSERT_TRUE(asBase) << "a value that converts is kept, not taken for a failure";
    EXPECT_EQ(asBase->get(), raw);
    // value() is called on a moved result because a unique_ptr cannot be copied out of it.
    std::unique_ptr<Base> owned = std::move(asBase).value();
    EXPECT_EQ(owned.get(), raw);

    Derived d;
    // The same conversion with plain pointers, where the result owns nothing and d stays on the
    // stack.
    DataResult<Derived*> pointer = &d;
    DataResult<Base*> basePointer = std::move(pointer);
    ASSERT_TRUE(basePointer);
    EXPECT_EQ(*basePointer, &d);
}

TEST(DataResult, FaultsPassOnToAResultOfAnotherKind) {
    // Two faults, so that a conversion that carried over only the first would be noticed.
    DataResult<std::string> unread = DataErrors{{"a.json", "", 0, "file not found"}, {"b.json", "/x", 2, "bad"}};
    ASSERT_FALSE(unread);
    // A string does not convert to an int, so only the faults can pass between these two types.
    DataResult<int> parsed = std::move(unread);
    ASSERT_FALSE(parsed);
    ASSERT_EQ(parsed.errors().size(), 2u) << "every fault goes on, not just the first";
    EXPECT_EQ(parsed.error().file, "a.json");
    EXPECT_EQ(parsed.errors()[1].text(), "b.json:2: /x: bad");
    // The faults go on once more, into the type that checks return.
    Checked checked = std::move(parsed);
    EXPECT_FALSE(checked);
    // valueOr() gives the fallback only for a failure: 5 for the fault here, and the held 3 on the
    // next line.
    EXPECT_EQ(DataResult<int>(DataError{"c.json", "", 0, "bad"}).valueOr(5), 5);
    EXPECT_EQ(DataResult<int>(3).valueOr(5), 3);
}

TEST(DataResult, ACheckWithNoFaultsPasses) {
    // Readers that gather faults return their list: an empty one is success.
    Checked none = DataErrors{};
    EXPECT_TRUE(none);
    Checked one = DataError{"f", "", 0, "m"};
    EXPECT_FALSE(one);
    DataErrors gathered;
    // Appending a passed check adds nothing, so gathering needs no test for success first.
    appendErrors(gathered, none);
    appendErrors(gathered, one);
    // The same fault added twice counts twice: nothing is merged, and the first append left the
    // faults in place.
    appendErrors(gathered, one);
    EXPECT_EQ(gathered.size(), 2u);
}
}  // namespace
}  // namespace tarla
