#pragma once
#include <cstdint>
#include <string>

namespace tarla::store::test {

// Whole-file reads and writes for damaging store files and checking what became of them.
std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);
// Overwrites `bytes.size()` bytes at `offset`, leaving the rest of the file as it was.
void overwriteBytes(const std::string& path, std::uint64_t offset, const std::string& bytes);
// Bytes that look like nothing SQLite knows, the same on every run.
std::string garbage(std::size_t size, std::uint32_t seed);

}  // namespace tarla::store::test
