#pragma once
// The checks every file the game reads passes, shared by the readers of this folder.
#include <sys/types.h>
#include <string>
#include "shared/DataResult.h"

namespace tarla::files {
std::string sizeText(size_t bytes);
// Why a file of this kind is refused; empty for a regular file.
std::string kindFault(mode_t mode);
// The whole regular file at `path`, at most maxBytes; the fault is a bare reason.
template <class Bytes> Checked readInto(const std::string& path, Bytes& out, size_t maxBytes);
// root/relative with links resolved, refused when it lies outside the resolved root; the fault
// names `relative`.
DataResult<std::string> resolveInside(const std::string& root, const std::string& relative);
}  // namespace tarla::files
