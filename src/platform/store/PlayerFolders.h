#pragma once
#include <string>

namespace tarla::store {

// Where the player's two files live: the settings ($XDG_CONFIG_HOME/tarla/settings.json, else
// <home>/.config/tarla/settings.json) and the progress store ($XDG_DATA_HOME/tarla/prefs.sqlite, else
// <home>/.local/share/tarla/prefs.sqlite). A relative XDG variable is ignored, as the XDG rules say.
//
// One rule for the home of both: $HOME when it is an absolute path to a folder that exists; else the
// home folder the password database gives the user, when that exists and is not the filesystem root;
// else there is none and the files that would go under it are kept for this run only (their path is
// empty). A home folder is never created.
struct PlayerFolders {
    std::string settingsFile;  // empty: kept in memory for this run
    std::string prefsFile;     // empty: kept in memory for this run
    // One line for the log when the files are not where $HOME says (it is unset, empty, relative or
    // missing); empty otherwise.
    std::string note;
    // Which of them the note is about (the others are under their XDG folders).
    bool settingsUnderHome = false;
    bool prefsUnderHome = false;
};

// Reads the environment and the password database; creates nothing.
PlayerFolders playerFolders();

}  // namespace tarla::store
