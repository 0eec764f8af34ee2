#pragma once
#include <string>
#include <string_view>

// Scene loads replace the whole scene at the end of the current frame.
namespace tarla::SceneManager {
// Loads the scene of that name from the build list. A name not on the list is refused with an
// error-level log line; the current scene keeps running.
void LoadScene(std::string_view name);
// Loads the scene at that index of the build list.
void LoadScene(int buildIndex);
// The scene whose load was refused last (a fault in its files; the log line names it), until a
// load is asked for again; empty when the last load went through. A menu that put up a loading
// panel takes it down again when it sees this.
const std::string& refusedSceneName();
// Name and build index of the scene that is running.
const std::string& activeSceneName();
int activeSceneBuildIndex();
}  // namespace tarla::SceneManager

namespace tarla::Application {
// Ends the application at the end of the frame.
void Quit();
}  // namespace tarla::Application
