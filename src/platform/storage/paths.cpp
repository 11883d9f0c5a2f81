/*
 * Works out the asset, data and download folders from environment variables with fallbacks, and
 * checks and joins the names that go into paths. The data folder is one value shared by the whole
 * process: it starts as the default and SetDataDir replaces it. The asset and download folders are
 * not remembered but worked out on each call. A name from outside goes through VetName first and
 * then into JoinPath, which checks nothing.
 */
#include "platform/storage/paths.h"

#include <cstdlib>
#include <system_error>

#include <fmt/format.h>

#include "platform/storage/file.h"
#include "platform/storage/utf8.h"

namespace kb {

namespace {
constexpr const char* kAssetsVariable = "KNOCKABOUT_ASSETS";
constexpr const char* kAppFolder = "knockabout";
// user-dirs.dirs is a few lines of shell assignments; anything larger is not one.
constexpr size_t kMaxUserDirsBytes = 64 * 1024;

// The default is worked out on the first call only, so later changes to HOME or XDG_DATA_HOME have
// no effect here. The reference is mutable because SetDataDir assigns through it.
std::filesystem::path& CurrentDataDir() {
  static std::filesystem::path dir = DefaultDataDir();
  return dir;
}

// An environment variable that is set and not empty; XDG says an empty one counts as unset.
const char* Env(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

// The value of the line `XDG_DOWNLOAD_DIR="$HOME/Downloads"` of user-dirs.dirs, with a leading
// $HOME expanded, as the file's format allows; empty when the file or the line is missing.
std::string DownloadDirFromUserDirs(const std::string& home) {
  auto text = ReadFileText(home + "/.config/user-dirs.dirs", kMaxUserDirsBytes);
  if (!text) return {};
  constexpr std::string_view kPrefix = "XDG_DOWNLOAD_DIR=\"";
  std::string_view rest = text.Value();
  while (!rest.empty()) {
    // A last line without a newline gives npos: substr then takes all that is left, and `rest`
    // becomes empty, which ends the loop.
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (!line.starts_with(kPrefix)) continue;
    line.remove_prefix(kPrefix.size());
    size_t close = line.find('"');
    // The first line with the prefix decides; if its closing quote is missing, later lines are not
    // tried.
    if (close == std::string_view::npos) return {};
    std::string_view value = line.substr(0, close);
    constexpr std::string_view kHome = "$HOME";
    // With home "/home/me", the value "$HOME/Downloads" becomes "/home/me/Downloads".
    if (value.starts_with(kHome)) return home + std::string(value.substr(kHome.size()));
    // The format allows only $HOME-relative or absolute paths.
    return value.starts_with('/') ? std::string(value) : std::string{};
  }
  return {};
}

// Only the space counts. A leading tab survives the trimming in VetName and is then refused there
// as control character 0x09.
bool IsSpace(char c) {
  return c == ' ';
}

}  // namespace

const char* SourceFolder() {
  return KB_SOURCE_DIR;
}

std::string AssetPath(std::string_view relative) {
  const char* overridden = Env(kAssetsVariable);
  std::string path = overridden ? overridden : SourceFolder();
  if (!overridden) path += "/assets";
  // back() needs a non-empty path, which holds here: Env gives null for an empty variable, and the
  // other branch has just appended "/assets".
  if (path.back() != '/') path.push_back('/');
  while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
  path.append(relative);
  return path;
}

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = Env("XDG_DATA_HOME")) return std::filesystem::path(xdg) / kAppFolder;
  if (const char* home = Env("HOME")) return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
  return {};
}

const std::filesystem::path& DataDir() {
  return CurrentDataDir();
}

bool SetDataDir(const std::filesystem::path& dir, std::string* error) {
  if (dir.empty()) {
    *error = "the data folder is empty (set HOME or XDG_DATA_HOME, or pass --data-dir)";
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // This test decides, not the result of create_directories, so a folder that existed before is
  // accepted and a plain file of that name is refused.
  if (!std::filesystem::is_directory(dir, ec)) {
    *error = "cannot make the data folder " + dir.string() + (ec ? ": " + ec.message() : "");
    return false;
  }
  // Stored as an absolute path so that a later change of working directory does not move the data
  // folder; if that fails, `dir` is kept as given.
  std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
  CurrentDataDir() = ec ? dir : absolute;
  return true;
}

std::filesystem::path DownloadDir() {
  if (const char* xdg = Env("XDG_DOWNLOAD_DIR")) return xdg;
  const char* home = Env("HOME");
  if (!home) return {};
  std::string fromFile = DownloadDirFromUserDirs(home);
  if (!fromFile.empty()) return fromFile;
  return std::filesystem::path(home) / "Downloads";
}

Result<std::string> VetName(std::string_view name) {
  while (!name.empty() && IsSpace(name.front())) name.remove_prefix(1);
  while (!name.empty() && IsSpace(name.back())) name.remove_suffix(1);
  if (name.empty()) return Error{"the name is empty"};
  if (name == "." || name == "..") return Error{fmt::format("\"{}\" is not a name", name)};
  // Counts bytes after trimming, not characters: 34 characters of three bytes each make 102 and
  // are refused.
  if (name.size() > kMaxNameBytes)
    return Error{
        fmt::format("the name is {} bytes long; at most {} are allowed", name.size(), kMaxNameBytes)};
  if (name.front() == '-') return Error{"a name may not start with '-'"};
  for (char c : name) {
    // Where plain char is signed, the bytes of a non-ASCII letter are negative and would pass for
    // control characters below 0x20 without this cast.
    auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\') return Error{"a name may not hold '/' or '\\'"};
    if (byte < 0x20 || byte == 0x7F)
      return Error{fmt::format("a name may not hold the control character {:#04x}", byte)};
  }
  if (!IsValidUtf8(name)) return Error{"the name is not valid UTF-8"};
  return std::string(name);
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // An empty folder gets no '/', so the result stays relative: "" and "a" give "a", while "saves"
  // and "/a" give "saves/a".
  if (!path.empty() && path.back() != '/') path.push_back('/');
  while (!name.empty() && name.front() == '/') name.remove_prefix(1);
  path.append(name);
  return path;
}

}  // namespace kb
