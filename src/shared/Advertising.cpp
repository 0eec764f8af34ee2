/*
 * Keeps the running context's advertising slot on the component created last, and counts and logs
 * interstitial requests while that slot is filled.
 */
#include "shared/Advertising.h"
#include "shared/Log.h"
#include "shared/engine/EngineContext.h"

namespace tarla {
void Advertising::created() { EngineContext::running().advertising = this; }
void Advertising::destroyed() {
    EngineContext& context = EngineContext::running();
    // A component replaced by a later one must not empty its successor's slot.
    if (context.advertising == this) context.advertising = nullptr;
}

void Advertising::showInterstitial() {
    EngineContext& context = EngineContext::running();
    if (!context.advertising) return;
    ++context.advertRequests;
    Log::info("interstitial advert requested");
}

int Advertising::requestCount() { return EngineContext::running().advertRequests; }
}  // namespace tarla
