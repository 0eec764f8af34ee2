/*
 * Carries out the "tarla prefs" command line against a store file. The arguments are fully checked
 * first, then a missing store is answered without opening it, and only then is the store opened
 * and listed or changed. Results go to `out`, and complaints and notes to `err`, so the output can
 * be piped. The exit code is 2 for a wrong command line, 1 when the store cannot do what was
 * asked, and 0 otherwise.
 */
#include <algorithm>
#include <ostream>

#include "platform/store/Int32Text.h"
#include "platform/store/KeyQuoting.h"
#include "platform/store/PathKind.h"
#include "platform/store/PrefsStore.h"

namespace tarla::store {
namespace {

constexpr const char* kUsage =
    "usage: tarla prefs list\n"
    "       tarla prefs get KEY\n"
    "       tarla prefs set [--force] KEY VALUE\n"
    "       (each with [--prefs PATH] for a store other than the player's)\n"
    "list    every key of the store, one \"KEY\"=VALUE line each, the key quoted with JSON escapes (\\xHH\n"
    "        for bytes that are not UTF-8); \"(empty)\" for a store without keys\n"
    "get     the value of KEY alone, or \"not set\" when the store has no KEY (the game reads it as 0)\n"
    "set     stores VALUE, a whole number from -2147483648 to 2147483647, under KEY; KEY must be one of\n"
    "        the game's progress keys (docs/progress.md) unless --force is given\n"
    "KEY is matched exactly. list and get never create a store that is not there.\n";

enum class Command { List, Get, Set, Help, Wrong };

// Matches the word and the exact argument count together, so the rest of the code may index
// args[1] for Get and Set, and args[2] for Set, without further checks.
Command parseCommand(const std::vector<std::string>& args) {
    if (args.empty()) return Command::Wrong;
    if (args[0] == "--help" && args.size() == 1) return Command::Help;
    if (args[0] == "list" && args.size() == 1) return Command::List;
    if (args[0] == "get" && args.size() == 2) return Command::Get;
    if (args[0] == "set" && args.size() == 3) return Command::Set;
    return Command::Wrong;
}

}  // namespace

int runPrefsCommand(const std::vector<std::string>& given, const std::string& path, std::ostream& out,
                    std::ostream& err, const std::function<bool(std::string_view)>& isGameKey) {
    std::vector<std::string> args = given;
    // --force is accepted at any position, but only the first one is taken out. A second stays an
    // ordinary argument: "set --force --force 1" sets a key named "--force".
    const auto forced = std::find(args.begin(), args.end(), "--force");
    const bool force = forced != args.end();
    if (force) args.erase(forced);
    // All arguments are checked before the store is opened, so a mistyped command never creates or
    // repairs a file.
    const Command command = parseCommand(args);
    if (command == Command::Wrong || (force && command != Command::Set)) {
        err << kUsage;
        return 2;
    }
    if (command == Command::Help) {
        out << kUsage;
        return 0;
    }
    // The order of the tests matters: List has no args[1] to look at, and an empty isGameKey may
    // not be called. Without that function every key passes as a game key.
    const bool gameKey = command == Command::List || !isGameKey || isGameKey(args[1]);
    int value = 0;
    if (command == Command::Set) {
        // The value is checked before the key, so --force never lets a malformed number through.
        const auto parsed = parseInt32(args[2]);
        if (!parsed) {
            err << "prefs: VALUE must be a whole number from -2147483648 to 2147483647, not "
                << quoteKey(args[2]) << "\n";
            return 2;
        }
        value = *parsed;
        if (!gameKey && !force) {
            err << "prefs: " << quoteKey(args[1])
                << " is not one of the game's keys (docs/progress.md lists them); give --force to set it anyway\n";
            return 2;
        }
    }
    // Reading an unknown key is harmless, so it gets a note and goes on, where set would have
    // stopped.
    if (!gameKey && command == Command::Get) err << "prefs: note: " << quoteKey(args[1]) << " is not one of the game's keys\n";

    // A read finds nothing in a store that is not there, and leaves it not there.
    if (command != Command::Set && pathKind(path) == PathKind::Missing) {
        err << "prefs: no store at " << path << " yet: nothing has been saved\n";
        out << (command == Command::List ? "(empty)\n" : "not set\n");
        return 0;
    }

    PrefsStore::Opened opened = PrefsStore::open(path);
    if (!opened.problem.empty()) err << "prefs: " << opened.problem << "\n";
    if (!opened.note.empty()) err << "prefs: " << opened.note << "\n";
    // An in-memory store means the file itself is not being written. A set would vanish with the
    // process, so it fails here, while list and get go on as long as the file's contents were
    // read.
    if (opened.store->inMemory()) {
        // What a file that takes no writes now still holds is worth showing; a change is not.
        if (!opened.fileRead || command == Command::Set) return 1;
        err << "prefs: changes cannot be saved to " << path << " now; showing what could be read from it\n";
    }
    PrefsStore& store = *opened.store;

    switch (command) {
    case Command::List: {
        const auto entries = store.list();
        if (entries.empty()) out << "(empty)\n";
        for (const auto& [key, stored] : entries) out << quoteKey(key) << '=' << stored << '\n';
        break;
    }
    case Command::Get: {
        // Searches the full list so that a key stored as 0 prints "0" and an absent key prints
        // "not set".
        const auto entries = store.list();
        const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == args[1]; });
        if (found == entries.end()) out << "not set\n";
        else out << found->second << '\n';
        break;
    }
    case Command::Set:
        // The new value is echoed only after the store accepted it, so a printed line means the
        // set succeeded.
        if (!store.set(args[1], value)) {
            err << "prefs: " << store.lastError() << "\n";
            return 1;
        }
        out << quoteKey(args[1]) << '=' << value << '\n';
        break;
    case Command::Help:
    case Command::Wrong:
        break;
    }
    // Catches an error left behind by the reads above, after their output is already written; the
    // exit code then tells the caller not to rely on that output.
    if (!store.lastError().empty()) {
        err << "prefs: " << store.lastError() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace tarla::store
