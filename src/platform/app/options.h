// The command line of the game and of the tools that run its scenes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace kb {

struct AppOptions {
  static constexpr int kMinSide = 64;     // pixels; smaller windows cannot show the interface
  static constexpr int kMaxSide = 16384;  // pixels; beyond any display or texture

  std::string dataDir;  // empty: the default data folder
  uint64_t seed = 1;
  glm::ivec2 size{1280, 720};
  std::string scene = "MainMenu";
  bool fullscreen = false;
  bool help = false;
};

// Which options a program takes: the game takes all; the playtest driver only some.
struct OptionSet {
  bool scene = true;
  bool fullscreen = true;
};

// Parses argv[1..]. False with a one-line message in `error` for an unknown option, a missing or bad
// value; `options` is then partly filled and must not be used.
bool ParseOptions(const std::vector<std::string>& args, const OptionSet& set, AppOptions* options,
                  std::string* error);
// "WxH" with both sides within the limits above.
bool ParseSize(const std::string& text, glm::ivec2* size);
// The usage text, one option a line.
std::string Usage(const std::string& program, const OptionSet& set);

}  // namespace kb
