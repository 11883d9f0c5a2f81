// Where the engine finds files: those it ships with (assets), those it keeps for the player (the
// data folder: settings, saves and mods) and the player's download folder; and the one check that
// every name from a player or a file passes before it becomes part of a path.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/storage/result.h"

namespace kb {

// The asset folder joined with `relative` (e.g. "sprites/palette.txt"). The folder is the source
// tree's assets/ unless the environment variable KNOCKABOUT_ASSETS names another one.
std::string AssetPath(std::string_view relative);
// The source tree this build was made from (no trailing '/').
const char* SourceFolder();

// The default data folder: `$XDG_DATA_HOME/knockabout`, else `~/.local/share/knockabout`; empty when
// neither XDG_DATA_HOME nor HOME is set.
std::filesystem::path DefaultDataDir();
// The data folder in use (the default until SetDataDir).
const std::filesystem::path& DataDir();
// Uses `dir` as the data folder, creating it. False, with a message in `error`, when it cannot be
// made or is not a folder; the previous folder stays in use then.
bool SetDataDir(const std::filesystem::path& dir, std::string* error);

// The player's download folder: `$XDG_DOWNLOAD_DIR`, else the XDG_DOWNLOAD_DIR line of
// `~/.config/user-dirs.dirs` (with `$HOME` expanded), else `~/Downloads`. Read afresh on each call;
// empty when none of these can be worked out (no HOME).
std::filesystem::path DownloadDir();

// The longest name VetName accepts, in bytes: well under every file system's limit of 255, leaving
// room for an extension and a temporary suffix.
inline constexpr size_t kMaxNameBytes = 100;

// Vets one name that is to become a single path component (a save's name, a mod's file name, one
// component of a zip entry). Surrounding spaces are trimmed; then the name is refused when empty,
// "." or "..", when it holds '/', '\\', NUL or another control character, starts with '-' (it would
// read as an option to tools), is longer than kMaxNameBytes or is not valid UTF-8.
Result<std::string> VetName(std::string_view name);

// `folder` and `name` joined with one '/'. `name` is not vetted here: vet it first.
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace kb
