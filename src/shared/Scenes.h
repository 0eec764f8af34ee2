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
// The scene whose load was refused last (a fault in its files; the log line names it), until a
// load is asked for again; empty when the last load went through. A menu that put up a loading
// panel takes it down again when it sees this.
const std::string& refusedName();
// A scene the game will not open for the player yet (a level still locked), and why; kept until
// a load is asked for again. A play script waiting for that scene stops at once, saying why.
void refuseLocked(std::string_view name, std::string_view why);
const std::string& lockedName();
const std::string& lockedWhy();
// Name and build index of the scene that is running.
const std::string& currentName();
int currentIndex();
}  // namespace tarla::Scenes

namespace tarla::App {
// Ends the application at the end of the frame.
void quit();
}  // namespace tarla::App
