// Whole-file reads and the one function that writes files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/storage/result.h"

namespace kb {

// Reads a whole file, refusing one larger than `maxBytes` before reading it.
Result<std::vector<uint8_t>> ReadFileBytes(const std::string& path, size_t maxBytes);
Result<std::string> ReadFileText(const std::string& path, size_t maxBytes);

// Writes to a temporary name beside `path`, syncs, closes with a check and renames over `path`,
// so a crash or full disk leaves either the old file or the new one, never half of one.
Status WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace kb
