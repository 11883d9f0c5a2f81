// A small persistent key-value store for things the game remembers between runs (a map's last
// background, for example), kept as a JSON object in `prefs.json` in the data folder:
// {"key":"text","count":3,"volume":0.5}. Floats are always written with a '.' or an exponent, so a
// float that happens to be whole still reads back as a float.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/storage/result.h"

namespace kb {

inline constexpr const char* kPreferencesFile = "prefs.json";
// Preferences are a few short values; a file larger than this is not one of ours.
inline constexpr size_t kMaxPreferencesBytes = 4 * 1024 * 1024;

class Preferences {
 public:
  // The store of the data folder, read from its file the first time it is used and again whenever
  // the data folder has changed since (unless Open chose a file of its own).
  static Preferences& Get();

  // Forgets every value and reads `path` instead (tests, or after the data folder changes). A
  // missing file gives the empty store; an unreadable or malformed one gives the empty store and a
  // warning, and stays as it is on disk until the next Save.
  void Open(std::string path);
  // Forgets every value and reads the data folder's file again, as a fresh start of the game does.
  void Reload();

  // A getter returns `fallback` when the key is missing or holds a value of another kind.
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  bool HasKey(std::string_view key) const;

  // A setter replaces any value of the key, whatever its kind. Refused with a warning: an empty key,
  // a key or text that is not valid UTF-8, a non-finite float.
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every value to the file with WriteFileAtomic.
  Status Save();
  const std::string& Path() const { return path_; }

 private:
  using Value = std::variant<std::string, int, float>;
  bool AcceptKey(std::string_view key) const;
  void EnsureOpen();

  std::map<std::string, Value, std::less<>> values_;
  std::string path_;
  bool opened_ = false;
  bool followsDataDir_ = false;          // path_ is the data folder's own file
  std::filesystem::path openedDataDir_;  // the data folder path_ was taken from
};

}  // namespace kb
