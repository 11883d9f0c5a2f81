/*
 * Reads the command line into AppOptions and writes the matching help text. ParseOptions walks the
 * arguments once and stops at the first mistake with a message; options read before it stay filled
 * in. An OptionSet switches the scene and full-screen options on or off in both ParseOptions and
 * Usage, so both need the same set.
 */
#include "platform/app/options.h"

#include <charconv>

#include <fmt/format.h>

namespace kb {

namespace {

// The whole text must be the number: "12px", " 12" and a value too big for T are refused. For
// "12px" the 12 has already been stored, so a caller must go by the result.
template <class T>
bool ParseNumber(std::string_view text, T* value) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool ParseSize(const std::string& text, glm::ivec2* size) {
  // Splits at the first x, so "1280x720x2" leaves "720x2" for the height and is refused.
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  if (!ParseNumber(std::string_view(text).substr(0, x), &w) ||
      !ParseNumber(std::string_view(text).substr(x + 1), &h))
    return false;
  if (w < AppOptions::kMinSide || h < AppOptions::kMinSide || w > AppOptions::kMaxSide ||
      h > AppOptions::kMaxSide)
    return false;
  *size = {w, h};
  return true;
}

bool ParseOptions(const std::vector<std::string>& args, const OptionSet& set, AppOptions* options,
                  std::string* error) {
  for (size_t i = 0; i < args.size(); i++) {
    const std::string& arg = args[i];
    // Takes the next argument whatever it looks like and moves i past it: "--seed --help" fails as
    // a bad number and does not ask for help.
    auto value = [&](std::string* out) {
      if (i + 1 >= args.size()) {
        *error = fmt::format("{} needs a value", arg);
        return false;
      }
      *out = args[++i];
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on, so a mistake after --help is still reported as an error.
      options->help = true;
    } else if (arg == "--data-dir") {
      if (!value(&v)) return false;
      if (v.empty()) {
        *error = "--data-dir needs a folder";
        return false;
      }
      options->dataDir = v;
    } else if (arg == "--seed") {
      if (!value(&v)) return false;
      if (!ParseNumber(std::string_view(v), &options->seed)) {
        *error = fmt::format("--seed takes a whole number from 0 up, not \"{}\"", v);
        return false;
      }
    } else if (arg == "--size") {
      if (!value(&v)) return false;
      if (!ParseSize(v, &options->size)) {
        *error = fmt::format("--size takes WIDTHxHEIGHT, each {} to {}, not \"{}\"", AppOptions::kMinSide,
                             AppOptions::kMaxSide, v);
        return false;
      }
    } else if (arg == "--scene" && set.scene) {
      if (!value(&v)) return false;
      if (v.empty()) {
        *error = "--scene needs a name";
        return false;
      }
      options->scene = v;
    } else if (arg == "--fullscreen" && set.fullscreen) {
      options->fullscreen = true;
    } else {
      *error = fmt::format("unknown option \"{}\"", arg);
      return false;
    }
  }
  return true;
}

// The defaults are plain text here and have to be kept in step with AppOptions by hand.
std::string Usage(const std::string& program, const OptionSet& set) {
  std::string usage = fmt::format("Usage: {} [options]\n", program);
  usage += "  --data-dir DIR  where settings, saves and mods live (default $XDG_DATA_HOME/knockabout,\n";
  usage += "                  else ~/.local/share/knockabout); made if missing\n";
  usage += "  --seed N        the seed of the random source (default 1)\n";
  usage += "  --size WxH      the window size in pixels (default 1280x720)\n";
  if (set.scene) usage += "  --scene NAME    the scene to start in (default MainMenu)\n";
  if (set.fullscreen) usage += "  --fullscreen    fill the screen\n";
  usage += "  --help          print this and exit\n";
  return usage;
}

}  // namespace kb
