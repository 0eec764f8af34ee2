#pragma once
#include <string>

namespace tarla {
// The suffix a number written in digits takes in the accusative ("Seviye 8'i", "Seviye 9'u"),
// apostrophe included. Turkish picks it by the number as it is spoken: its last word's last vowel
// (vowel harmony), with a "y" between when that word ends in a vowel (2 iki: 2'yi, 6 altı: 6'yı).
std::string accusativeSuffix(long long n);
}  // namespace tarla
