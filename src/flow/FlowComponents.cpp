#include "flow/FlowComponents.h"
#include "flow/LevelKilitSistemi.h"
#include "shared/Describe.h"

namespace tarla {
void registerFlowComponents(ComponentRegistry& registry) { registry.add<LevelKilitSistemi>("LevelKilitSistemi"); }
}  // namespace tarla
