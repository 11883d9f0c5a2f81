// Browsing the player's folders for files to import (pictures, sounds): one folder's entries,
// folders first, only the wanted kinds of file, hidden ones left out. The in-game pickers draw
// these; the logic lives here so it is testable without a window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/result.h"

namespace kb {

enum class FileKind { Image, Audio };  // Audio: MP3 files

struct FileEntry {
  std::string name;  // the file or folder name, not a path
  std::string path;  // the folder joined with the name
  bool isFolder = false;
  uintmax_t sizeBytes = 0;  // 0 for folders
};

class FileBrowser {
 public:
  // More entries than this in one folder are cut (with a warning): a picker lists what a person can
  // scroll through, and a folder of a million files must not stall the frame.
  static constexpr size_t kMaxEntries = 2000;

  // Whether `name` ends in an extension of `kind`, in any case: images .png .jpg .jpeg, sounds
  // .mp3 .wav .ogg .flac.
  static bool HasKind(std::string_view name, FileKind kind);

  // The folders and the files of `kind` directly in `folder`: folders first, then files, each
  // group sorted by name ignoring case. Names starting with '.' are hidden. Links are followed to
  // see what they point at; broken ones are left out. A missing, unreadable or non-folder path is
  // an error naming it.
  static Result<std::vector<FileEntry>> List(const std::string& folder, FileKind kind);

  // The folder above `folder` ("/" stays "/"); a trailing slash is ignored.
  static std::string Parent(const std::string& folder);

  // "12 KB", "3.4 MB": a file size as a person reads it (1024-based, one decimal below 10).
  static std::string SizeText(uintmax_t bytes);
};

}  // namespace kb
