#pragma once
#include <string>

namespace tarla::store {

// What a path names on disk. The player's files (settings, progress) are only ever read, replaced or
// moved aside when they are regular files: a folder, a device or a pipe given in their place is left
// exactly as it is.
enum class PathKind { Missing, Regular, Directory, Other };

// Follows symbolic links: what reading or writing `path` would reach. A path that cannot be looked at
// (a folder on the way not searchable, say) counts as Other.
PathKind pathKind(const std::string& path);
// Does not follow a link at `path` itself: what renaming `path` would move.
PathKind entryKind(const std::string& path);

// "a directory", "a character device", "a named pipe", "a symbolic link" (only when not following
// links), ... : what `path` is, for messages about a path that is not a regular file.
std::string describeEntry(const std::string& path, bool followLinks = true);

}  // namespace tarla::store
