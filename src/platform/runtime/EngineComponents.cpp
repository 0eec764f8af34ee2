/*
 * Fills a component registry with the engine's built-in UI, camera, advertising and animation
 * types, each under a fixed name. The Engine constructor runs it on its own registry, so they are
 * known before a scene can be loaded.
 */
#include "platform/runtime/Engine.h"
#include "shared/Advertising.h"
#include "shared/Animator.h"
#include "shared/Camera.h"
#include "shared/ui/Button.h"
#include "shared/ui/Image.h"
#include "shared/ui/Panel.h"
#include "shared/ui/PointerHooks.h"
#include "shared/ui/Text.h"
#include "shared/ui/UiRect.h"

namespace tarla {
void registerEngineComponents(ComponentRegistry& registry) {
    registry.add<Panel>("Panel");
    registry.add<UiRect>("UiRect");
    registry.add<Image>("Image");
    registry.add<Text>("Text");
    registry.add<Button>("Button");
    registry.add<PointerHooks>("PointerHooks");
    registry.add<Camera>("Camera");
    registry.add<Advertising>("Advertising");
    registry.add<Animator>("Animator");
}
}  // namespace tarla
