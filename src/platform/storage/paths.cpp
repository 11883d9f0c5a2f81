#include "platform/storage/paths.h"

#include <cstdlib>

namespace kb {

namespace {
constexpr const char* kAssetsVariable = "KNOCKABOUT_ASSETS";
}

std::string AssetPath(std::string_view relative) {
  const char* overridden = std::getenv(kAssetsVariable);
  std::string path = overridden && *overridden ? overridden : KB_SOURCE_DIR "/assets";
  if (path.back() != '/') path.push_back('/');
  while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
  path.append(relative);
  return path;
}

}  // namespace kb
