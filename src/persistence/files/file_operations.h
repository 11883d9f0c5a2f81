// The file manager's plain file work, apart from any screen: what kind an entry is, the entries of
// one folder, and copying one file. Names that arrive from folders and archives are the player's,
// so every one is vetted before it becomes part of a path.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "persistence/mod_file.h"
#include "persistence/save_file.h"
#include "platform/storage/result.h"

namespace kb::files {

// The kind of one entry of the file manager's list; the numbers index FileData::modeIcons.
enum FileEntryKind : int { kFolderEntry = 0, kSaveEntry = 1, kModEntry = 2, kZipEntry = 3, kBackEntry = 4 };
inline constexpr int kFileEntryKinds = 5;

// Saves and mods keep the extensions of their formats (kSaveExtension, kModExtension).
inline constexpr std::string_view kZipExtension = ".zip";

// The game's two folders under the data folder, as the panels compare paths with them.
inline constexpr std::string_view kSavesPathPart = "/Saves/";
inline constexpr std::string_view kModsPathPart = "/Mods/";

// Biggest file the manager copies, in bytes: saves and mods are far smaller, and a copy is held in
// memory whole so that the target is written atomically.
inline constexpr size_t kMaxCopyBytes = 512ull * 1024 * 1024;
// More entries than this in one folder are cut: the list is for scrolling through by finger.
inline constexpr size_t kMaxListedEntries = 2000;

// The part of `path` after its last '/' or '\'.
std::string FileNameOf(std::string_view path);
// `path` without its last '/'-piece (and without a trailing '/'): the folder holding it.
std::string FolderOf(std::string_view path);
// `path` with every '\' turned into '/'.
std::string ForwardSlashes(std::string path);
// A folder is always a folder, whatever its name ends in; a file's kind is its real extension (the
// text after the last '.'). Files of other kinds give -1.
int KindOfEntry(std::string_view name, bool isDirectory);

// The full paths of `folder`'s listed entries: its subfolders, then its saves, mods and archives,
// each group sorted by name. Links, hidden names (starting with '.') and other files are left out.
Result<std::vector<std::string>> ListFileEntries(const std::string& folder);

// Copies the regular file `source` onto `target` through WriteFileAtomic, so a failure leaves the
// old target whole. Refused when the source is not a regular file or the target is a folder. A
// copy onto the file itself succeeds at once.
Status CopyOneFile(const std::string& source, const std::string& target);

// Unpacks `archive` into `folder` whole or not at all: first into a hidden temporary folder inside
// it (UnzipInto checks every name, kind and size there), then each file is moved into place,
// replacing one of the same name. A folder of the archive meeting a file or a link in `folder` is
// refused rather than followed. The temporary folder goes whatever happens.
Status UnpackArchive(const std::string& archive, const std::string& folder);

// Whether a file (or anything else) is at `path`, links included, without following them.
bool PathTaken(const std::string& path);

}  // namespace kb::files
