#pragma once
#include "shared/Component.h"

namespace tarla {
// Stand-in for the advertising SDK. The one request it knows: show an interstitial. With no
// advertising component in the scene the request does nothing.
class Advertising : public Component {
public:
    static void showInterstitial();
    // Requests that reached an advertising component since start (for the dump).
    static int requestCount();

    void created();
    void destroyed();
};
}  // namespace tarla
