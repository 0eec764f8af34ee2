#pragma once
union SDL_Event;
namespace tarla {
// Feeds one SDL event (keys, mouse, touch, game controller) to the input manager. Returns true
// if it was an input event.
bool feedSdlEvent(const SDL_Event& event, int windowWidth, int windowHeight);
// Opens the device's accelerometer (tilt steering) if it has one.
bool openAccelerometer();
// Sensor events of this instance are the accelerometer's from now on (-1: none).
void useAccelerometer(int instanceId);
}  // namespace tarla
