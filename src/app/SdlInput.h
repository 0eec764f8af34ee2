#pragma once
union SDL_Event;
namespace tarla {
// Feeds one SDL event (keys, mouse, touch, game controller) to the input manager. Returns true
// if it was an input event.
bool feedSdlEvent(const SDL_Event& event, int windowWidth, int windowHeight);
}  // namespace tarla
