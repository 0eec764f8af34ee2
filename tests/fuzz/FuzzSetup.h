#pragma once
// What the fuzz targets share: a quiet log and a scratch folder of their own.
#include <string>

namespace tarla::fuzz {
// Log lines are kept, not printed (millions of runs), and dropped after each input.
void quietLog();
void forgetLog();
// A fresh folder under $TMPDIR for this process.
std::string scratchFolder();
void writeFile(const std::string& path, const void* data, size_t size);
// A copy of the shipped assets in the scratch folder, made on first use, for targets that write
// their input among the files it names (an asset path may not lead out of its folder).
const std::string& shippedAssetsCopy();
}  // namespace tarla::fuzz
