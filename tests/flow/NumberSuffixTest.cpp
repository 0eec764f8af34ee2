// The accusative after a number in digits, as a Turkish reader says the number.
#include "flow/NumberSuffix.h"
#include <gtest/gtest.h>
#include <string>

namespace tarla {
namespace {
TEST(NumberSuffix, OneToAHundredFollowTheSpokenLastVowel) {
    // Row k holds 10k+1 ... 10k+10: the units words, then the tens word ending the row.
    const char* const expected[10][10] = {
        {"'i", "'yi", "'ü", "'ü", "'i", "'yı", "'yi", "'i", "'u", "'u"},     // ... dokuz, on
        {"'i", "'yi", "'ü", "'ü", "'i", "'yı", "'yi", "'i", "'u", "'yi"},    // ... yirmi
        {"'i", "'yi", "'ü", "'ü", "'i", "'yı", "'yi", "'i", "'u", "'u"},     // ... otuz
        {"'i", "'yi", "'ü", "'ü", "'i", "'yı", "'yi", "'i", "'u", "'ı"},     // ... kırk
        {"'i", "'yi", "'ü", "'ü", "'i", "'yı", "'yi", "'i", "'u", "'yi"},    // ... elli
        {"'i", "'yi", "'ü", "'ü", "'i", "'yı", "'yi", "'i", "'u", "'ı"},     // ... altmış
        {"'i", "'yi", "'ü", "'ü", "'i", "'yı", "'yi", "'i", "'u", "'i"},     // ... yetmiş
        {"'i", "'yi", "'ü", "'ü", "'i", "'yı", "'yi", "'i", "'u", "'i"},     // ... seksen
        {"'i", "'yi", "'ü", "'ü", "'i", "'yı", "'yi", "'i", "'u", "'ı"},     // ... doksan
        {"'i", "'yi", "'ü", "'ü", "'i", "'yı", "'yi", "'i", "'u", "'ü"},     // ... yüz
    };
    for (int n = 1; n <= 100; ++n) EXPECT_EQ(accusativeSuffix(n), expected[(n - 1) / 10][(n - 1) % 10]) << n;
}

TEST(NumberSuffix, LargerNumbersZeroAndNegativesEndOnTheirLastSpokenWord) {
    const struct {
        long long n;
        const char* suffix;
    } cases[] = {
        {0, "'ı"},            // sıfır
        {101, "'i"},          // yüz bir
        {110, "'u"},          // yüz on
        {200, "'ü"},          // iki yüz
        {1000, "'i"},         // bin
        {2000, "'i"},         // iki bin
        {1006, "'yı"},        // bin altı
        {1000000, "'u"},      // bir milyon
        {3000000000, "'ı"},   // üç milyar
        {-6, "'yı"},          // eksi altı
        {-40, "'ı"},          // eksi kırk
    };
    for (const auto& c : cases) EXPECT_EQ(accusativeSuffix(c.n), c.suffix) << c.n;
}
}  // namespace
}  // namespace tarla
