/*
 * Fills the caller's registry with the component types of the game flow, each under a string that
 * equals its C++ class name. It keeps no state and creates no component itself. A new component
 * needs both its header above and an add call here.
 */
#include "flow/FlowComponents.h"
#include "flow/FinishSummary.h"
#include "flow/FinishedLevelMarks.h"
#include "flow/LevelFinish.h"
#include "flow/LockedLevelNote.h"
#include "flow/TaskReadout.h"
#include "flow/WheatLoadFill.h"
#include "flow/LevelKilitSistemi.h"
#include "flow/PauseMenu.h"
#include "flow/PerformanceOverlay.h"
#include "flow/SettingsMenu.h"
#include "flow/escape.h"
#include "flow/gerison.h"
#include "flow/isaretilk.h"
#include "flow/isaretler.h"
#include "flow/meyveal.h"
#include "flow/yuklemescript.h"
#include "flow/kaza.h"
#include "flow/levelden.h"
#include "flow/reklamgofin.h"
#include "flow/reklamkaza.h"
#include "flow/ServicesStartup.h"
#include "flow/levelchange.h"
#include "shared/Describe.h"

namespace tarla {
void registerFlowComponents(ComponentRegistry& registry) {
    // The type and the string are separate arguments, and the compiler does not compare them.
    // Renaming a class leaves its registered name as it was, and a wrong string still compiles, so
    // change the two together, along with whatever refers to the component by that name.
    registry.add<LevelKilitSistemi>("LevelKilitSistemi");
    registry.add<levelchange>("levelchange");
    registry.add<ServicesStartup>("ServicesStartup");
    registry.add<kaza>("kaza");
    registry.add<LevelFinish>("LevelFinish");
    registry.add<escape>("escape");
    registry.add<reklamgofin>("reklamgofin");
    registry.add<reklamkaza>("reklamkaza");
    registry.add<levelden>("levelden");
    registry.add<yuklemescript>("yuklemescript");
    registry.add<meyveal>("meyveal");
    registry.add<isaretilk>("isaretilk");
    registry.add<gerison>("gerison");
    registry.add<isaretler>("isaretler");
    registry.add<PauseMenu>("PauseMenu");
    registry.add<SettingsMenu>("SettingsMenu");
    registry.add<PerformanceOverlay>("PerformanceOverlay");
    registry.add<TaskReadout>("TaskReadout");
    registry.add<WheatLoadFill>("WheatLoadFill");
    registry.add<FinishedLevelMarks>("FinishedLevelMarks");
    registry.add<FinishSummary>("FinishSummary");
    registry.add<LockedLevelNote>("LockedLevelNote");
}
}  // namespace tarla
