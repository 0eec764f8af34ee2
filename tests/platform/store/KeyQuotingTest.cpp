/*
 * Feeds quoteKey() raw keys and compares the result with the exact text expected, outer quotes
 * included. The table pairs ordinary text, escaped characters, valid UTF-8 and broken UTF-8 with
 * their printed forms.
 */
#include <gtest/gtest.h>

#include "platform/store/KeyQuoting.h"

namespace tarla::store {
namespace {

struct Quoted {
    std::string key;
    std::string printed;
};

// googletest calls this to describe a parameter, so a failure shows the escaped form instead of
// raw control bytes.
void PrintTo(const Quoted& quoted, std::ostream* os) {
    *os << quoted.printed;
}

class KeyQuotingTest : public ::testing::TestWithParam<Quoted> {};

TEST_P(KeyQuotingTest, ShowsEveryByteUnambiguously) {
    EXPECT_EQ(quoteKey(GetParam().key), GetParam().printed);
}

// The NUL case passes a length of 4, because a plain literal would end at its first byte. In the
// last case the sequence is cut short by an ordinary "x", which must survive: two escaped bytes,
// then x.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyQuotingTest,
    ::testing::Values(Quoted{"volume", R"("volume")"}, Quoted{"", R"("")"},
                      Quoted{"a=b c", R"("a=b c")"}, Quoted{"say \"hi\"", R"("say \"hi\"")"},
                      Quoted{"back\\slash", R"("back\\slash")"}, Quoted{"two\nlines\r\tx", R"("two\nlines\r\tx")"},
                      Quoted{std::string("\0\x01\x1f\x7f", 4), R"("\u0000\u0001\u001f\u007f")"},
                      // Valid UTF-8 stays readable, up to the longest sequences.
                      Quoted{"kar yağıyor ❄ 🚗", R"("kar yağıyor ❄ 🚗")"},
                      Quoted{"\xf4\x8f\xbf\xbf", "\"\xf4\x8f\xbf\xbf\""},
                      // Bytes that are not UTF-8: stray, cut short, overlong, surrogate, past U+10FFFF.
                      Quoted{"\xff\x80", R"("\xff\x80")"}, Quoted{"ab\xe2\x9d", R"("ab\xe2\x9d")"},
                      Quoted{"\xc0\xaf", R"("\xc0\xaf")"}, Quoted{"\xe0\x80\x80", R"("\xe0\x80\x80")"},
                      Quoted{"\xed\xa0\x80", R"("\xed\xa0\x80")"}, Quoted{"\xf4\x90\x80\x80", R"("\xf4\x90\x80\x80")"},
                      Quoted{"\xe2\x9dx", R"("\xe2\x9dx")"}));

}  // namespace
}  // namespace tarla::store
