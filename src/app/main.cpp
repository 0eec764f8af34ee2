// tarla: the game, and its small tools (check-scenes, prefs). docs/automation.md has the options.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include "app/CheckAssets.h"
#include "app/RunGame.h"
#include "flow/ProgressKeys.h"
#include "platform/files/AssetSource.h"
#include "platform/runtime/AssetPaths.h"
#include "platform/runtime/Options.h"
#include "platform/store/PlayerFolders.h"
#include "platform/store/PrefsStore.h"

// Parses the options, then runs one of four things: help, the prefs tool, the scene check or the
// game. Help and prefs come before the assets lookup, so they work without an assets folder. Bad
// options or unusable assets return 2, a prefs store with no path returns 1, and otherwise the
// chosen command supplies the code.
int main(int argc, char** argv) {
    using namespace tarla;
    std::vector<std::string> args(argv + 1, argv + argc);
    DataResult<Options> parsed = parseOptions(args);
    if (!parsed) {
        std::fprintf(stderr, "tarla: %s\n%s", parsed.error().text().c_str(), usageText());
        return 2;
    }
    const Options o = std::move(parsed).value();
    if (o.command == Options::Command::Help) {
        std::fputs(usageText(), stdout);
        std::fputs("\n", stdout);
        std::fputs(helpText(), stdout);
        return 0;
    }
    if (o.command == Options::Command::Prefs) {
        const std::string path = o.prefsPath.empty() ? store::defaultPrefsPath() : o.prefsPath;
        const store::PlayerFolders folders = store::playerFolders();
        // The note about the player's folders matters only when the default path is used and the
        // prefs would lie under home; with --prefs it stays empty.
        const std::string note = o.prefsPath.empty() && folders.prefsUnderHome ? folders.note : "";
        // Only the default can be empty here, since a path given with --prefs is taken as it is.
        if (path.empty()) {
            std::fprintf(stderr, "tarla prefs: %s; give the store with --prefs PATH\n", note.c_str());
            return 1;
        }
        if (!note.empty()) std::fprintf(stderr, "tarla prefs: %s\n", note.c_str());
        return store::runPrefsCommand(o.prefsArgs, path, std::cout, std::cerr, progress::isProgressKey);
    }

    std::string assets = o.assetsDir.empty() ? findAssetsRoot(argc > 0 ? argv[0] : nullptr) : o.assetsDir;
    // A folder that was not found is not checked for faults; the message below tells the two cases
    // apart by whether assets is empty.
    const std::string fault = assets.empty() ? "" : assetRootFault(assets);
    if (assets.empty() || !fault.empty()) {
        std::fprintf(stderr, "tarla: %s\n",
                     assets.empty() ? "cannot find the assets folder; give it with --assets DIR (a folder or an archive)"
                                    : fault.c_str());
        return 2;
    }

    if (o.command == Options::Command::CheckScenes) return runCheckScenes(o, assets);
    return runGame(o, assets);
}
