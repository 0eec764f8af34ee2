#pragma once
#include <string>
#include <string_view>

// Scene loads replace the whole scene at the end of the current frame.
namespace tarla::Scenes {
// Loads the scene of that name from the build list. A name not on the list is refused with an
// error-level log line; the current scene keeps running.
void load(std::string_view name);
// Loads the scene at that index of the build list.
void load(int buildIndex);
// Name and build index of the scene that is running.
const std::string& currentName();
int currentIndex();
}  // namespace tarla::Scenes

namespace tarla::App {
// Ends the application at the end of the frame.
void quit();
}  // namespace tarla::App
