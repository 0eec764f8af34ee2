#include "shared/Advertising.h"
#include "shared/Log.h"

namespace tarla {
namespace {
Advertising* present = nullptr;
int requests = 0;
}  // namespace

void Advertising::created() { present = this; }
void Advertising::destroyed() {
    if (present == this) present = nullptr;
}

void Advertising::showInterstitial() {
    if (!present) return;
    ++requests;
    Log::info("interstitial advert requested");
}

int Advertising::requestCount() { return requests; }
}  // namespace tarla
