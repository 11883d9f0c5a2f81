/*
 * Lists one folder for a picker and offers small helpers for its navigation and labels. List walks
 * the directory once, keeps folders and the files HasKind accepts, and sorts them only after the
 * walk has ended without error. File system calls on the folder and its entries report through
 * error codes, so a folder that cannot be read becomes an Error result.
 */
#include "platform/services/file_browser.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "platform/scene/log.h"

namespace kb {

namespace {

constexpr std::array<std::string_view, 3> kImageExtensions{".png", ".jpg", ".jpeg"};
// Sounds are offered as MP3 only: the mod file keeps a firearm's shot as MP3, and the builder's
// sound picker asks for that type alone.
constexpr std::array<std::string_view, 1> kAudioExtensions{".mp3"};

// Changes ASCII letters only; the bytes of other characters pass through unchanged.
char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// `suffix` must already be lower case, because only the name's side is lowered.
bool EndsWithIgnoringCase(std::string_view name, std::string_view suffix) {
  if (name.size() < suffix.size()) return false;
  std::string_view tail = name.substr(name.size() - suffix.size());
  return std::equal(tail.begin(), tail.end(), suffix.begin(), [](char a, char b) { return Lower(a) == b; });
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  auto lowerLess = [](char x, char y) { return Lower(x) < Lower(y); };
  // Comparing both ways tells "less" from "equal but for case". "B.png" and "b.png" are less in
  // neither direction, so the byte comparison decides and puts "B.png" first.
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), lowerLess)) return true;
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), lowerLess)) return false;
  return a < b;  // names differing only in case keep a stable order
}

}  // namespace

bool FileBrowser::HasKind(std::string_view name, FileKind kind) {
  // Generic because the two extension arrays differ in length and so in type.
  auto matches = [&](auto& extensions) {
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](std::string_view e) { return EndsWithIgnoringCase(name, e); });
  };
  return kind == FileKind::Image ? matches(kImageExtensions) : matches(kAudioExtensions);
}

Result<std::vector<FileEntry>> FileBrowser::List(const std::string& folder, FileKind kind) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (folder.empty()) return Error{"no folder to list"};
  if (!fs::is_directory(folder, ec)) return Error{folder + ": not a folder"};
  fs::directory_iterator it(folder, ec);
  if (ec) return Error{folder + ": cannot list: " + ec.message()};
  std::vector<FileEntry> entries;
  // A failed increment turns the iterator into the end iterator, so the loop simply stops; the
  // check of `ec` after it is what tells a broken walk from a finished one.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    // Separate from `ec`, which speaks for the walk of the whole folder: trouble with one entry
    // must not fail the listing.
    std::error_code entryError;
    fs::file_status status = it->status(entryError);  // follows links: a link to a folder is one
    FileEntry entry{name, it->path().string(), false, 0};
    if (status.type() == fs::file_type::directory) {
      entry.isFolder = true;
    } else if (status.type() == fs::file_type::regular && HasKind(name, kind)) {
      entry.sizeBytes = it->file_size(entryError);
      // A file whose size cannot be read is still listed, with size 0.
      if (entryError) entry.sizeBytes = 0;
    } else {
      continue;
    }
    // Tested only for entries that would be kept, so hidden and unwanted files do not count
    // towards the limit, and a folder with exactly kMaxEntries gives no warning.
    if (entries.size() >= kMaxEntries) {
      Log::Warningf("{}: more than {} entries; the rest are not listed", folder, kMaxEntries);
      break;
    }
    entries.push_back(std::move(entry));
  }
  if (ec) return Error{folder + ": cannot list: " + ec.message()};
  std::sort(entries.begin(), entries.end(), [](const FileEntry& a, const FileEntry& b) {
    if (a.isFolder != b.isFolder) return a.isFolder;
    return LessIgnoringCase(a.name, b.name);
  });
  return entries;
}

std::string FileBrowser::Parent(const std::string& folder) {
  std::filesystem::path path(folder);
  while (path.has_relative_path() && !path.has_filename()) path = path.parent_path();  // "a/b/" -> "a/b"
  std::filesystem::path parent = path.parent_path();
  // A bare relative name such as "a" has no parent in its text and comes back unchanged.
  if (parent.empty()) return path.has_root_path() ? path.root_path().string() : folder;
  return parent.string();
}

std::string FileBrowser::SizeText(uintmax_t bytes) {
  constexpr std::array<const char*, 4> kUnits{"KB", "MB", "GB", "TB"};
  if (bytes < 1024) return fmt::format("{} B", bytes);
  double value = double(bytes) / 1024;
  size_t unit = 0;
  // Stops at the last unit, so huge sizes stay in TB. For 1048576 bytes the value starts at 1024
  // KB, is divided once more and reads "1.0 MB"; 12345 bytes is about 12.06 and reads "12 KB".
  while (value >= 1024 && unit + 1 < kUnits.size()) {
    value /= 1024;
    unit++;
  }
  return value < 10 ? fmt::format("{:.1f} {}", value, kUnits[unit])
                    : fmt::format("{:.0f} {}", value, kUnits[unit]);
}

}  // namespace kb
