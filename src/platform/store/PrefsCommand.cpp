#include <ostream>

#include "platform/store/Int32Text.h"
#include "platform/store/KeyQuoting.h"
#include "platform/store/PrefsStore.h"

namespace tarla::store {
namespace {

constexpr const char* kUsage =
    "usage: tarla prefs list\n"
    "       tarla prefs get KEY\n"
    "       tarla prefs set KEY VALUE\n"
    "KEY is matched exactly. VALUE is a whole number from -2147483648 to 2147483647.\n"
    "list prints one \"KEY\"=VALUE line per key, the key quoted with JSON escapes (\\xHH for bytes that are\n"
    "not UTF-8).\n";

enum class Command { List, Get, Set, Wrong };

Command parseCommand(const std::vector<std::string>& args) {
    if (args.empty()) return Command::Wrong;
    if (args[0] == "list" && args.size() == 1) return Command::List;
    if (args[0] == "get" && args.size() == 2) return Command::Get;
    if (args[0] == "set" && args.size() == 3) return Command::Set;
    return Command::Wrong;
}

}  // namespace

int runPrefsCommand(const std::vector<std::string>& args, const std::string& path, std::ostream& out,
                    std::ostream& err) {
    // All arguments are checked before the store is opened, so a mistyped command never creates or
    // repairs a file.
    const Command command = parseCommand(args);
    if (command == Command::Wrong) {
        err << kUsage;
        return 2;
    }
    int value = 0;
    if (command == Command::Set) {
        const auto parsed = parseInt32(args[2]);
        if (!parsed) {
            err << "prefs: VALUE must be a whole number from -2147483648 to 2147483647, not "
                << quoteKey(args[2]) << "\n";
            return 2;
        }
        value = *parsed;
    }

    PrefsStore::Opened opened = PrefsStore::open(path);
    if (!opened.problem.empty()) err << "prefs: " << opened.problem << "\n";
    if (!opened.note.empty()) err << "prefs: " << opened.note << "\n";
    if (opened.store->inMemory()) {
        // What a file that takes no writes now still holds is worth showing; a change is not.
        if (!opened.fileRead || command == Command::Set) return 1;
        err << "prefs: changes cannot be saved to " << path << " now; showing what could be read from it\n";
    }
    PrefsStore& store = *opened.store;

    switch (command) {
    case Command::List:
        for (const auto& [key, stored] : store.list()) out << quoteKey(key) << '=' << stored << '\n';
        break;
    case Command::Get:
        out << store.get(args[1]) << '\n';
        break;
    case Command::Set:
        if (!store.set(args[1], value)) {
            err << "prefs: " << store.lastError() << "\n";
            return 1;
        }
        out << quoteKey(args[1]) << '=' << value << '\n';
        break;
    case Command::Wrong:
        break;
    }
    if (!store.lastError().empty()) {
        err << "prefs: " << store.lastError() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace tarla::store
