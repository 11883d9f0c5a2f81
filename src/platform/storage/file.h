// Whole-file reads, the one function that writes files, and the few folder operations the engine
// needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/result.h"

namespace kb {

// Reads a whole file, refusing one larger than `maxBytes` before reading it.
Result<std::vector<uint8_t>> ReadFileBytes(const std::string& path, size_t maxBytes);
Result<std::string> ReadFileText(const std::string& path, size_t maxBytes);

// Hands bytes to WriteFileAtomic; an error means the file could not take them.
using WriteChunk = std::function<Status(std::span<const uint8_t>)>;
// Produces a file's content by calling `write` as often as it likes; an error it returns (its own,
// or one from `write`) abandons the file.
using FileProducer = std::function<Status(const WriteChunk& write)>;

// Writes to a temporary name beside `path`, syncs, closes with a check and renames over `path`,
// so a crash, a full disk or a failing producer leaves either the old file or the new one, never
// half of one. An existing link at `path` is replaced, not followed. Once the new file has landed,
// the temporaries that killed writers of the same file left beside it are removed.
Status WriteFileAtomic(const std::string& path, const FileProducer& produce);
Status WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes);

// Appends `text` to the end of `path`, creating the file when missing: open, write, checked close.
// For logs that grow a line at a time (whole-file rewrites would cost the file's size per line), so
// a crash keeps every line appended before it. A link at `path` is refused, not followed.
Status AppendFile(const std::string& path, std::string_view text);

// The names (not paths) of the regular files directly in `folder` whose name ends in `extension`
// (compared exactly; "" takes every file), sorted by byte value. Links, folders and other kinds
// are left out, and no link is followed. A missing or unreadable folder gives an error.
Result<std::vector<std::string>> ListFiles(const std::string& folder, std::string_view extension = "");

// Makes `folder` and any missing parents. Succeeds when it exists already as a folder.
Status EnsureFolder(const std::string& folder);

// Removes one file (or link, not what it points at). Removing a file that is not there succeeds:
// the caller wanted it gone. A folder is refused.
Status RemoveFile(const std::string& path);

}  // namespace kb
