/*
 * Loads the scene named "menu" when update sees Escape pressed.
 */
#include "flow/escape.h"
#include "shared/Input.h"
#include "shared/Scenes.h"

namespace tarla {
void escape::update() {
    if (Input::keyPressed(Key::Escape)) Scenes::load("menu");
}
}  // namespace tarla
