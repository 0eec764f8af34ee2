#include "app/GameComponents.h"
#include "flow/FlowComponents.h"

namespace tarla {
void registerGameComponents(ComponentRegistry& registry) { registerFlowComponents(registry); }
}  // namespace tarla
