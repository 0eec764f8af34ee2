#include "flow/NumberSuffix.h"

namespace tarla {
namespace {
// The last word spoken for a number, reduced to what the suffix needs: its last vowel (Turkish
// vowels, as UTF-8) and whether the word ends in it.
struct LastWord {
    const char* vowel;
    bool endsInVowel;
};

// Units 1 to 9: bir, iki, üç, dört, beş, altı, yedi, sekiz, dokuz.
constexpr LastWord units[] = {{"i", false}, {"i", true},  {"ü", false}, {"ö", false}, {"e", false},
                              {"ı", true},  {"i", true},  {"i", false}, {"u", false}};
// Tens 10 to 90: on, yirmi, otuz, kırk, elli, altmış, yetmiş, seksen, doksan.
constexpr LastWord tens[] = {{"o", false}, {"i", true},  {"u", false}, {"ı", false}, {"i", true},
                             {"ı", false}, {"i", false}, {"e", false}, {"a", false}};
constexpr LastWord zero{"ı", false};      // sıfır
constexpr LastWord hundred{"ü", false};   // yüz
constexpr LastWord thousand{"i", false};  // bin
// milyon, milyar, trilyon, katrilyon, kentilyon
constexpr LastWord powers[] = {{"o", false}, {"a", false}, {"o", false}, {"o", false}, {"o", false}};

LastWord lastWord(unsigned long long n) {
    if (n == 0) return zero;
    if (n % 10 != 0) return units[n % 10 - 1];
    if (n % 100 != 0) return tens[(n / 10) % 10 - 1];
    if (n % 1000 != 0) return hundred;
    // A multiple of a thousand is read in groups of three digits; its last group that is not 000
    // ends it: "... bin", "... milyon", ...
    int group = 0;
    while (n % 1000 == 0) {
        n /= 1000;
        ++group;
    }
    return group == 1 ? thousand : powers[group - 2];
}

// The four-way harmony of the accusative: back unrounded a, ı -> ı; front unrounded e, i -> i;
// back rounded o, u -> u; front rounded ö, ü -> ü.
const char* harmony(const std::string& vowel) {
    if (vowel == "a" || vowel == "ı") return "ı";
    if (vowel == "e" || vowel == "i") return "i";
    if (vowel == "o" || vowel == "u") return "u";
    return "ü";
}
}  // namespace

std::string accusativeSuffix(long long n) {
    // "eksi ..." is read before the number and changes nothing at its end.
    const unsigned long long size = n < 0 ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    const LastWord word = lastWord(size);
    return std::string("'") + (word.endsInVowel ? "y" : "") + harmony(word.vowel);
}
}  // namespace tarla
