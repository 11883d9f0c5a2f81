// Zip archives of the player's files. Archives come from other players, so unpacking trusts
// nothing in them: names, kinds and sizes are all checked, and nothing is ever written outside
// the target folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/storage/result.h"

namespace kb {

inline constexpr size_t kMaxZipEntries = 10000;
// The most an archive may unpack to, in bytes, counted over all its files.
inline constexpr uint64_t kMaxUnzipBytes = 512ull * 1024 * 1024;

struct ZipLimits {
  size_t maxEntries = kMaxZipEntries;
  uint64_t maxTotalBytes = kMaxUnzipBytes;
};

// Packs the regular files under `folder` (with its subfolders; links are left out and not followed)
// into a new archive at `archivePath`, replacing one that is there. Entry names are relative to
// `folder`, with '/', in sorted order; each component must pass VetName. The archive is built in
// memory and written with WriteFileAtomic, so a failure leaves the old archive whole. An archive
// lying inside `folder` is not packed into itself. A folder with nothing to pack is an error.
Status ZipFolder(const std::string& folder, const std::string& archivePath, const ZipLimits& limits = {});

// Unpacks `archivePath` into `folder` (made if missing), overwriting files of the same names.
// Before anything is written the whole archive is checked, and refused when it has more than
// `maxEntries` entries, an absolute name, an empty or ".." component or one that fails VetName, a
// link or any entry that is neither file nor folder, an encrypted entry, or declared sizes that add
// up to more than `maxTotalBytes`. Declared sizes may lie, so the bytes are also counted while
// unpacking, and unpacking stops at the first file that outgrows its declared size. A link already
// in `folder` is never followed. Each file is written with WriteFileAtomic; an error part way
// leaves the files unpacked before it.
Status UnzipInto(const std::string& archivePath, const std::string& folder, const ZipLimits& limits = {});

}  // namespace kb
