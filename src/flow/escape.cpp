#include "flow/escape.h"
#include "shared/Input.h"
#include "shared/SceneManager.h"

namespace tarla {
void escape::update() {
    if (Input::GetKeyDown(Key::Escape)) SceneManager::LoadScene("menu");
}
}  // namespace tarla
