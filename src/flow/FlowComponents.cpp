#include "flow/FlowComponents.h"
#include "flow/LevelKilitSistemi.h"
#include "flow/ServicesStartup.h"
#include "flow/levelchange.h"
#include "shared/Describe.h"

namespace tarla {
void registerFlowComponents(ComponentRegistry& registry) {
    registry.add<LevelKilitSistemi>("LevelKilitSistemi");
    registry.add<levelchange>("levelchange");
    registry.add<ServicesStartup>("ServicesStartup");
}
}  // namespace tarla
