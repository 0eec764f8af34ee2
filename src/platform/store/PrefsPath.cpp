#include <filesystem>
#include <system_error>

#include "platform/store/PlayerFolders.h"
#include "platform/store/PrefsStore.h"

namespace tarla::store {

std::string defaultPrefsPath() {
    const std::string path = playerFolders().prefsFile;
    if (path.empty()) return path;
    std::error_code ignored;  // a folder that cannot be made makes open() fall back to memory, and say why
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    return path;
}

}  // namespace tarla::store
