// Where the engine finds files it ships with.
#pragma once

#include <string>
#include <string_view>

namespace kb {

// The asset folder joined with `relative` (e.g. "sprites/palette.txt"). The folder is the source
// tree's assets/ unless the environment variable KNOCKABOUT_ASSETS names another one.
std::string AssetPath(std::string_view relative);

}  // namespace kb
