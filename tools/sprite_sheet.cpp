// Contact sheet for reviewing sprite art: draws every sprite, enlarged with nearest-neighbour, on a
// checkerboard (so translucency shows) in a grid, into one PNG. The PNG carries no text, so each
// sprite's grid cell and size go to stdout.
//
//   build/sprite_sheet [--scale N] [--out file.png] [sheet files or topic folders...]
//
// With no sheets named it draws every sprite under assets/sprites/.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/render/sprite_sheet.h"
#include "platform/scene/log.h"
#include "platform/storage/paths.h"
#include "platform/storage/png.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

constexpr int kDefaultScale = 4;
constexpr int kMaxScale = 32;
constexpr int kGap = 12;         // output pixels between cells and around the edge
constexpr int kCheckerSide = 8;  // output pixels per checkerboard square
constexpr int kMaxOutputSide = 16384;
const Color32 kBackground{48, 50, 56, 255};
const Color32 kCheckerLight{150, 152, 158, 255};
const Color32 kCheckerDark{118, 120, 126, 255};

struct Options {
  int scale = kDefaultScale;
  std::string out = "sprites.png";
  std::vector<std::string> inputs;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; i++) {
    std::string arg = argv[i];
    if ((arg == "--scale" || arg == "--out") && i + 1 >= argc) {
      fmt::print(stderr, "{} needs a value\n", arg);
      return false;
    }
    if (arg == "--scale") {
      options.scale = std::atoi(argv[++i]);
      if (options.scale < 1 || options.scale > kMaxScale) {
        fmt::print(stderr, "--scale must be 1 to {}\n", kMaxScale);
        return false;
      }
    } else if (arg == "--out") {
      options.out = argv[++i];
    } else if (arg.rfind("--", 0) == 0) {
      fmt::print(stderr,
                 "usage: sprite_sheet [--scale N] [--out file.png] [sheet files or topic folders...]\n");
      return false;
    } else {
      options.inputs.push_back(arg);
    }
  }
  return true;
}

// The topic of a sheet: its folder relative to the sprite root when it lies inside, else the
// folder's own name.
std::string TopicOf(const fs::path& sheet, const fs::path& root) {
  fs::path folder = fs::weakly_canonical(sheet).parent_path();
  fs::path relative = folder.lexically_relative(fs::weakly_canonical(root));
  std::string topic = relative.generic_string();
  if (topic == ".") return "";
  if (topic.empty() || topic.rfind("..", 0) == 0) return folder.filename().string();
  return topic;
}

std::vector<fs::path> SheetsIn(const std::string& input) {
  std::vector<fs::path> sheets;
  std::error_code ec;
  if (!fs::is_directory(input, ec)) return {fs::path(input)};
  for (fs::recursive_directory_iterator it(input, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".sheet") sheets.push_back(it->path());
  std::sort(sheets.begin(), sheets.end());
  return sheets;
}

void DrawCell(Picture& out, const Picture& sprite, int left, int bottom, int scale) {
  for (int y = 0; y < sprite.height * scale; y++) {
    for (int x = 0; x < sprite.width * scale; x++) {
      bool light = ((x / kCheckerSide) + (y / kCheckerSide)) % 2 == 0;
      Color base(light ? kCheckerLight : kCheckerDark);
      Color pixel(sprite.At(x / scale, y / scale));
      // Straight-alpha "over" onto the opaque checkerboard.
      Color blended = Lerp(base, pixel, pixel.a);
      blended.a = 1;
      out.Set(left + x, bottom + y, blended.To32());
    }
  }
}

int Run(int argc, char** argv) {
  Log::SetEcho(LogType::Warning);
  Options options;
  if (!ParseOptions(argc, argv, options)) return 2;
  const std::string root = AssetPath("sprites");
  if (options.inputs.empty()) options.inputs.push_back(root);

  auto palette = LoadPalette(AssetPath("sprites/palette.txt"));
  if (!palette) {
    fmt::print(stderr, "{}\n", palette.ErrorMessage());
    return 1;
  }
  SpriteLibrary library;
  bool failed = false;
  for (const std::string& input : options.inputs) {
    for (const fs::path& sheet : SheetsIn(input)) {
      Status added = AddSheetToLibrary(library, sheet.string(), TopicOf(sheet, root), palette.Value());
      if (!added) {
        fmt::print(stderr, "{}\n", added.ErrorMessage());
        failed = true;
      }
    }
  }
  if (library.sprites.empty()) {
    fmt::print(stderr, "no sprites to draw\n");
    return 1;
  }

  int cellWidth = 0, cellHeight = 0;
  for (const auto& [key, sprite] : library.sprites) {
    cellWidth = std::max(cellWidth, sprite.picture.width * options.scale);
    cellHeight = std::max(cellHeight, sprite.picture.height * options.scale);
  }
  int count = static_cast<int>(library.sprites.size());
  int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(double(count)))));
  int rows = (count + columns - 1) / columns;
  long width = kGap + long(columns) * (cellWidth + kGap), height = kGap + long(rows) * (cellHeight + kGap);
  if (width > kMaxOutputSide || height > kMaxOutputSide) {
    fmt::print(stderr, "the contact sheet would be {} x {}; use a smaller --scale\n", width, height);
    return 1;
  }
  Picture out(static_cast<int>(width), static_cast<int>(height), kBackground);
  int index = 0;
  for (const auto& [key, sprite] : library.sprites) {
    int row = index / columns, column = index % columns;
    int left = kGap + column * (cellWidth + kGap);
    int top = kGap + row * (cellHeight + kGap);  // from the image's top; pictures count from the bottom
    int bottom = out.height - top - sprite.picture.height * options.scale;
    DrawCell(out, sprite.picture, left, bottom, options.scale);
    fmt::print("row {} column {}: {} ({} x {} px, pivot {:g},{:g}, {:g} px/unit)\n", row, column, key,
               sprite.picture.width, sprite.picture.height, sprite.pivot.x, sprite.pivot.y,
               sprite.pixelsPerUnit);
    index++;
  }
  Status saved = SavePng(options.out, out);
  if (!saved) {
    fmt::print(stderr, "{}\n", saved.ErrorMessage());
    return 1;
  }
  fmt::print("wrote {} ({} x {})\n", options.out, out.width, out.height);
  return failed ? 1 : 0;
}

}  // namespace
}  // namespace kb

int main(int argc, char** argv) {
  return kb::Run(argc, argv);
}
