/*
 * Classifies, lists, copies and unpacks files, asking the disk through error codes and handing
 * failures back as results. The path helpers work on text alone. The disk checks mostly use
 * symlink_status, so a link is judged as a link and not as what it points to. Unpacking fills a
 * temporary folder first, and MergeInto then moves its contents into the real one.
 */
#include "persistence/files/file_operations.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/math/random.h"
#include "platform/storage/file.h"
#include "platform/storage/paths.h"
#include "platform/storage/zip.h"

namespace kb::files {

namespace fs = std::filesystem;

std::string FileNameOf(std::string_view path) {
  size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Trailing slashes go first, so "/a/b/" and "/a/b" both give "/a". "/a" gives "/" and a bare name
// gives ".", so the result is never empty. Only '/' separates here: a path with backslashes needs
// ForwardSlashes first.
std::string FolderOf(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  size_t slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

std::string ForwardSlashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

int KindOfEntry(std::string_view name, bool isDirectory) {
  if (isDirectory) return kFolderEntry;
  size_t dot = name.find_last_of('.');
  // A leading dot marks a hidden name, not an extension, so ".zip" alone gives -1. Only the last
  // dot counts: "a.b.zip" is an archive. The comparisons below are case-sensitive, so "a.ZIP" does
  // not match kZipExtension.
  if (dot == std::string_view::npos || dot == 0) return -1;
  std::string_view extension = name.substr(dot);
  if (extension == kSaveExtension) return kSaveEntry;
  if (extension == kModExtension) return kModEntry;
  if (extension == kZipExtension) return kZipEntry;
  return -1;
}

namespace {

bool Hidden(const std::string& name) {
  return name.empty() || name.front() == '.';
}

Result<std::vector<std::string>> SubfolderNames(const std::string& folder) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return Error{folder + ": " + ec.message()};
  std::vector<std::string> names;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return Error{folder + ": " + ec.message()};
    // A separate error code: an entry whose kind cannot be read is skipped and does not fail the
    // whole listing.
    std::error_code kindError;
    // symlink_status: a link to a folder is not entered, so a listing never leaves its tree unseen.
    if (!fs::is_directory(it->symlink_status(kindError))) continue;
    std::string name = it->path().filename().string();
    if (!Hidden(name)) names.push_back(std::move(name));
  }
  // The directory iterator promises no order of its own.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

Result<std::vector<std::string>> ListFileEntries(const std::string& folder) {
  Result<std::vector<std::string>> folders = SubfolderNames(folder);
  if (!folders) return Error{folders.ErrorMessage()};
  Result<std::vector<std::string>> files = ListFiles(folder);
  if (!files) return Error{files.ErrorMessage()};
  std::vector<std::string> paths;
  for (const std::string& name : folders.Value()) paths.push_back(JoinPath(folder, name));
  for (const std::string& name : files.Value())
    if (!Hidden(name) && KindOfEntry(name, false) >= 0) paths.push_back(JoinPath(folder, name));
  // Subfolders were added first, so the cut falls on the files before them: 1990 folders and 20
  // files keep only the first 10 files.
  if (paths.size() > kMaxListedEntries) paths.resize(kMaxListedEntries);
  return paths;
}

Status CopyOneFile(const std::string& source, const std::string& target) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(source, ec))) return Error{source + ": not a file"};
  if (fs::is_directory(fs::symlink_status(target, ec))) return Error{target + ": a folder is there"};
  // Spares a file from being read and written over itself. When the target does not exist yet,
  // equivalent gives false and the copy goes on.
  if (fs::equivalent(source, target, ec)) return Done{};
  Result<std::vector<uint8_t>> bytes = ReadFileBytes(source, kMaxCopyBytes);
  if (!bytes) return Error{bytes.ErrorMessage()};
  return WriteFileAtomic(target, bytes.Value());
}

namespace {

constexpr int kUnpackNameTries = 100;

// Moves what `from` holds into `to`, top-down, so each folder is known to be a real folder (no
// link) before anything goes into it. Everything is checked before the first file moves.
Status MergeInto(const fs::path& from, const fs::path& to) {
  std::vector<fs::path> folders, files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    // The path below the temporary folder, reused under `to`: "/m/tmp/a/b" seen from "/m/tmp" is
    // "a/b".
    fs::path relative = it->path().lexically_relative(from);
    (it->is_directory(ec) ? folders : files).push_back(relative);
  }
  if (ec) return Error{from.string() + ": " + ec.message()};
  for (const fs::path& folder : folders) {
    fs::file_status there = fs::symlink_status(to / folder, ec);
    if (fs::exists(there) && !fs::is_directory(there))
      return Error{(to / folder).string() + ": something that is no folder is in the way"};
  }
  for (const fs::path& file : files)
    if (fs::is_directory(fs::symlink_status(to / file, ec)))
      return Error{(to / file).string() + ": a folder is in the way"};
  // The iterator met each folder before its contents, so parents are made before their children.
  // An existing folder is no error for create_directory; the second look confirms that what stands
  // there is a real folder and not a link.
  for (const fs::path& folder : folders) {
    fs::create_directory(to / folder, ec);
    if (ec || !fs::is_directory(fs::symlink_status(to / folder, ec)))
      return Error{(to / folder).string() + ": cannot be made"};
  }
  for (const fs::path& file : files) {
    fs::rename(from / file, to / file, ec);  // replaces a file or link at the target, never follows it
    if (ec) return Error{(to / file).string() + ": " + ec.message()};
  }
  return Done{};
}

}  // namespace

Status UnpackArchive(const std::string& archive, const std::string& folder) {
  if (Status made = EnsureFolder(folder); !made) return made;
  fs::path temp;
  std::error_code ec;
  for (int attempt = 0; attempt < kUnpackNameTries && temp.empty(); attempt++) {
    // Made inside the target folder because MergeInto moves files with rename, which cannot cross
    // file systems. The leading dot makes Hidden keep it out of listings. If the name is taken,
    // create_directory gives false and another random number is tried.
    fs::path candidate = fs::path(folder) / (".unpacking-" + std::to_string(Rng().NextU64() % 1000000000));
    if (fs::create_directory(candidate, ec) && !ec) temp = candidate;
  }
  if (temp.empty()) return Error{folder + ": no temporary folder could be made"};
  Status unpacked = UnzipInto(archive, temp.string());
  if (unpacked) unpacked = MergeInto(temp, folder);
  // Reached after success and failure alike. Its own error is ignored, so a failed clean-up does
  // not change the result returned.
  fs::remove_all(temp, ec);
  return unpacked;
}

bool PathTaken(const std::string& path) {
  std::error_code ec;
  // A link whose destination is gone still counts as taken, since symlink_status looks at the link
  // itself.
  return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace kb::files
