/*
 * Turns text sheets into sprite pictures and gathers them into a library keyed by topic and name.
 * LoadSpriteLibrary loads the shared palette first, then passes each sheet in sorted order to
 * AddSheetToLibrary, which reads the file and hands its text to SheetParser. The parser works line
 * by line: rows collect in a pending sprite and become colours only when that sprite is finished.
 * The pending rows are views into the sheet's text, so the text must stay alive until parsing
 * ends. Parsing stops at the first error, which carries its file name and line.
 */
#include "platform/render/sprite_sheet.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include <fmt/format.h>

#include "platform/scene/log.h"
#include "platform/storage/file.h"

namespace kb {

namespace {

constexpr char kTransparent = '.';
constexpr char kComment = '#';
constexpr size_t kMaxSpriteNameLength = 64;
// Beyond this a sprite would be under a pixel per unit or finer than any screen shows.
constexpr float kMaxPixelsPerUnit = 10000;

// '\n' is absent because ForEachLine has already cut the text there, while '\r' is included so
// that Trim removes what a "\r\n" ending leaves behind.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Splits on whitespace, dropping a trailing comment (a word that starts with '#').
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSpace(line[i])) i++;
    size_t start = i;
    while (i < line.size() && !IsSpace(line[i])) i++;
    if (i == start) break;
    std::string_view word = line.substr(start, i - start);
    // A '#' word counts as a comment only from the third word on. In "a #ff0000 # red" the second
    // word is kept as a colour and the loop stops at the lone '#', giving two words.
    if (word.front() == kComment && words.size() > 1) break;  // words before it may be a colour
    words.push_back(word);
  }
  return words;
}

// Each line of a file with its 1-based number; "\r\n" endings are accepted.
template <class Visit>
void ForEachLine(std::string_view text, Visit visit) {
  int number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!visit(++number, line)) return;
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb" (opaque) or "#rrggbbaa".
std::optional<Color32> ParseHexColour(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  uint8_t channels[4] = {0, 0, 0, 255};
  // Each step reads two digits into one channel: "#ff8000" gives 255, 128 and 0 and leaves the
  // alpha at its preset 255.
  for (size_t i = 1, channel = 0; i < text.size(); i += 2, channel++) {
    int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[channel] = static_cast<uint8_t>(high * 16 + low);
  }
  return Color32{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<float> ParseFloat(std::string_view text) {
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed, so "1x" and an empty string fail. from_chars accepts "inf"
  // and "nan", hence the finite check.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Comma-separated numbers, e.g. "0.5,0.25".
template <class T, class Parse>
std::optional<std::vector<T>> ParseList(std::string_view text, Parse parse) {
  std::vector<T> values;
  while (true) {
    size_t comma = text.find(',');
    // When no comma is left, substr takes the rest of the text. An empty piece goes to the parser
    // too, so "1,,2" and "1,2," are refused as a whole.
    auto value = parse(text.substr(0, comma));
    if (!value) return std::nullopt;
    values.push_back(*value);
    if (comma == std::string_view::npos) return values;
    text.remove_prefix(comma + 1);
  }
}

// Letters are ASCII only, and '/' is refused, so a name cannot imitate the "topic/name" keys of
// the library.
bool IsValidSpriteName(std::string_view name) {
  if (name.empty() || name.size() > kMaxSpriteNameLength) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

std::string Printable(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u >= 33 && u <= 126 ? fmt::format("'{}'", c) : fmt::format("byte 0x{:02x}", u);
}

// The sheet being read: where errors point, and the sprite whose rows are being gathered.
class SheetParser {
 public:
  SheetParser(const Palette& palette, std::string_view fileName) : palette_(palette), fileName_(fileName) {}

  Result<std::vector<SpriteDef>> Parse(std::string_view text) {
    ForEachLine(text, [this](int number, std::string_view line) {
      line_ = number;
      ParseLine(Trim(line));
      return error_.empty();
    });
    // The last sprite has no following 'sprite' or 'palette' line to close it, so it is finished
    // here.
    if (error_.empty()) FinishSprite();
    if (!error_.empty()) return Error{error_};
    if (sprites_.empty()) Fail(1, "no sprites: a sheet needs at least one 'sprite' line and its rows");
    if (!error_.empty()) return Error{error_};
    return std::move(sprites_);
  }

 private:
  // A sprite between its 'sprite' line and the moment it is finished. headerLine is where errors
  // found only at the end, such as a missing grid, are reported.
  struct Pending {
    SpriteDef def;
    int headerLine = 0;
    std::vector<std::string_view> rows;
    bool ended = false;  // a blank line closed the grid
  };

  // Keeps the first error only; a non-empty error_ is the signal on which the parser's loops stop.
  void Fail(int line, std::string_view what) {
    if (error_.empty()) error_ = fmt::format("{}:{}: {}", fileName_, line, what);
  }

  void ParseLine(std::string_view line) {
    if (line.empty()) {
      // Blank lines between the header and the first row change nothing; only one after a row
      // closes the grid. Comment lines return below without closing it.
      if (current_ && !current_->rows.empty()) current_->ended = true;
      return;
    }
    if (line.front() == kComment) return;
    std::vector<std::string_view> words = Words(line);
    // The size test leaves a lone "sprite" or "palette" to be read as a pixel row, since those
    // letters may be palette characters.
    if (words[0] == "sprite" && words.size() > 1) return StartSprite(words);
    if (words[0] == "palette" && words.size() > 1) return OverridePalette(words);
    if (words.size() > 1)
      return Fail(line_,
                  fmt::format("'{}' is neither a 'sprite' or 'palette' line nor a pixel row (rows have "
                              "no spaces)",
                              words[0]));
    AddRow(line);
  }

  void StartSprite(const std::vector<std::string_view>& words) {
    // Finishing the previous sprite first puts it in sprites_, so the duplicate check below also
    // sees it.
    FinishSprite();
    if (!error_.empty()) return;
    std::string_view name = words[1];
    if (!IsValidSpriteName(name))
      return Fail(line_, fmt::format("sprite name '{}' must be 1-{} letters, digits, '_' or '-'", name,
                                     kMaxSpriteNameLength));
    bool duplicate =
        std::any_of(sprites_.begin(), sprites_.end(), [&](const SpriteDef& s) { return s.name == name; });
    if (duplicate) return Fail(line_, fmt::format("sprite '{}' is defined twice in this sheet", name));
    current_ = Pending{SpriteDef{}, 0, {}, false};  // spelt out: clang cannot default it here
    current_->def.name = std::string(name);
    current_->headerLine = line_;
    for (size_t i = 2; i < words.size() && error_.empty(); i++) ParseOption(words[i]);
  }

  void ParseOption(std::string_view option) {
    size_t equals = option.find('=');
    if (equals == std::string_view::npos)
      return Fail(line_, fmt::format("option '{}' needs the form key=value", option));
    // Splits at the first '='. A key given twice takes its last value.
    std::string_view key = option.substr(0, equals), value = option.substr(equals + 1);
    SpriteDef& def = current_->def;
    if (key == "pivot") {
      auto list = ParseList<float>(value, ParseFloat);
      if (!list || list->size() != 2)
        return Fail(line_, fmt::format("pivot '{}' must be two finite fractions, e.g. pivot=0.5,0", value));
      def.pivot = {(*list)[0], (*list)[1]};
    } else if (key == "pixelsPerUnit") {
      auto ppu = ParseFloat(value);
      if (!ppu || *ppu <= 0 || *ppu > kMaxPixelsPerUnit)
        return Fail(line_, fmt::format("pixelsPerUnit '{}' must be a number above 0 and at most {}", value,
                                       kMaxPixelsPerUnit));
      def.pixelsPerUnit = *ppu;
    } else if (key == "border") {
      auto list = ParseList<int>(value, ParseInt);
      // Each side is checked on its own here; whether opposite sides fit together waits for
      // FinishSprite, when the picture's size is known.
      bool valid =
          list && (list->size() == 1 || list->size() == 4) &&
          std::all_of(list->begin(), list->end(), [](int v) { return v >= 0 && v <= kMaxSpriteSide; });
      if (!valid)
        return Fail(line_, fmt::format("border '{}' must be one or four pixel counts (left,bottom,right,top) "
                                       "from 0 to {}",
                                       value, kMaxSpriteSide));
      // A single count applies to all four sides: border=4 becomes 4, 4, 4, 4.
      def.border = list->size() == 1 ? glm::vec4(float((*list)[0]))
                                     : glm::vec4((*list)[0], (*list)[1], (*list)[2], (*list)[3]);
    } else {
      Fail(line_, fmt::format("unknown option '{}' (known: pivot, pixelsPerUnit, border)", key));
    }
  }

  void OverridePalette(const std::vector<std::string_view>& words) {
    // Rows are coloured when their sprite finishes, so the sprite above must be finished before
    // the palette changes or it would take the new colours. Rows after this line then need a new
    // 'sprite' line.
    FinishSprite();
    for (size_t i = 1; i < words.size() && error_.empty(); i++) {
      std::string_view entry = words[i];
      // The character is whatever stands before the '=' at index 1, so "==#ffffff" sets '='
      // itself. The length test comes first to keep the index in range.
      auto colour = entry.size() > 2 && entry[1] == '=' ? ParseHexColour(entry.substr(2)) : std::nullopt;
      if (!colour)
        return Fail(line_, fmt::format("palette entry '{}' must look like x=#rrggbb or x=#rrggbbaa", entry));
      if (!Palette::IsUsableCharacter(entry[0]))
        return Fail(line_, fmt::format("{} cannot be a palette character", Printable(entry[0])));
      // Unlike ParsePalette, this may replace a character that already has a colour.
      palette_.Set(entry[0], *colour);
    }
  }

  void AddRow(std::string_view row) {
    if (!current_) return Fail(line_, "pixel row before any 'sprite' line");
    if (current_->ended)
      return Fail(line_,
                  fmt::format("pixel row after the blank line that ended sprite '{}' (start a new sprite "
                              "with a 'sprite' line)",
                              current_->def.name));
    std::vector<std::string_view>& rows = current_->rows;
    if (row.size() > size_t(kMaxSpriteSide))
      return Fail(line_,
                  fmt::format("row is {} pixels wide; sprites are at most {}", row.size(), kMaxSpriteSide));
    if (rows.size() >= size_t(kMaxSpriteSide))
      return Fail(line_,
                  fmt::format("sprite '{}' has more than {} rows", current_->def.name, kMaxSpriteSide));
    // The first row sets the width that later rows must match, which lets FinishSprite index every
    // row up to the first one's width.
    if (!rows.empty() && row.size() != rows.front().size())
      return Fail(line_, fmt::format("row is {} pixels wide but sprite '{}' started with {}", row.size(),
                                     current_->def.name, rows.front().size()));
    // Characters are checked as the row arrives so the error can name its line. The palette cannot
    // change before the sprite is finished, so the later colour lookup finds each of them.
    for (size_t column = 0; column < row.size(); column++) {
      char c = row[column];
      if (c != kTransparent && !palette_.Has(c))
        return Fail(line_,
                    fmt::format("unknown palette character {} at column {}", Printable(c), column + 1));
    }
    rows.push_back(row);
  }

  void FinishSprite() {
    if (!current_) return;
    // Moves the sprite out and clears current_ first, so that the parser holds no open sprite
    // whichever way this returns.
    Pending pending = std::move(*current_);
    current_.reset();
    if (pending.rows.empty())
      return Fail(pending.headerLine, fmt::format("sprite '{}' has no pixel rows", pending.def.name));
    int width = static_cast<int>(pending.rows.front().size());
    int height = static_cast<int>(pending.rows.size());
    glm::vec4 b = pending.def.border;
    // Borders may use up the whole picture but not overlap: border=4 fits a sprite 8 pixels wide
    // (4 + 4) and fails on one 7 wide.
    if (b.x + b.z > float(width) || b.y + b.w > float(height))
      return Fail(pending.headerLine, fmt::format("border of sprite '{}' is larger than its {} x {} pixels",
                                                  pending.def.name, width, height));
    Picture& picture = pending.def.picture;
    picture = Picture(width, height);
    for (int textRow = 0; textRow < height; textRow++) {
      int y = height - 1 - textRow;  // the text's top row is the picture's last
      for (int x = 0; x < width; x++) {
        char c = pending.rows[size_t(textRow)][size_t(x)];
        if (c != kTransparent) picture.Set(x, y, palette_.Get(c));
      }
    }
    sprites_.push_back(std::move(pending.def));
  }

  Palette palette_;  // a copy: the sheet's own overrides apply to this file only
  std::string_view fileName_;
  int line_ = 0;
  std::optional<Pending> current_;
  std::vector<SpriteDef> sprites_;
  std::string error_;
};

}  // namespace

bool Palette::IsUsableCharacter(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u >= 33 && u <= 126 && c != kTransparent && c != kComment;
}

bool Palette::Has(char c) const {
  unsigned char u = static_cast<unsigned char>(c);
  // The bound guards the 128-entry array against bytes from 128 to 255, such as parts of UTF-8
  // text.
  return u < kCharacters && colours_[u].has_value();
}

Color32 Palette::Get(char c) const {
  return Has(c) ? *colours_[static_cast<unsigned char>(c)] : Color32{};
}

void Palette::Set(char c, Color32 colour) {
  if (IsUsableCharacter(c)) colours_[static_cast<unsigned char>(c)] = colour;
}

int Palette::Count() const {
  return static_cast<int>(
      std::count_if(colours_.begin(), colours_.end(), [](auto& c) { return c.has_value(); }));
}

Result<Palette> ParsePalette(std::string_view text, std::string_view fileName) {
  Palette palette;
  std::string error;
  ForEachLine(text, [&](int number, std::string_view line) {
    line = Trim(line);
    // Text with no entries is not an error and gives an empty palette.
    if (line.empty() || line.front() == kComment) return true;
    std::vector<std::string_view> words = Words(line);
    std::optional<Color32> colour = words.size() >= 2 ? ParseHexColour(words[1]) : std::nullopt;
    bool commentOnly = words.size() == 2 || words[2].front() == kComment;
    if (words[0].size() != 1 || !colour || !commentOnly)
      error = fmt::format(
          "{}:{}: expected '<character> #rrggbb' or '<character> #rrggbbaa', optionally followed "
          "by a # comment",
          fileName, number);
    else if (!Palette::IsUsableCharacter(words[0][0]))
      error = fmt::format("{}:{}: {} cannot be a palette character ('.' is transparent, '#' starts comments)",
                          fileName, number, Printable(words[0][0]));
    else if (palette.Has(words[0][0]))
      error = fmt::format("{}:{}: character '{}' is defined twice", fileName, number, words[0][0]);
    else
      palette.Set(words[0][0], *colour);
    return error.empty();
  });
  if (!error.empty()) return Error{error};
  return palette;
}

Result<Palette> LoadPalette(const std::string& path) {
  auto text = ReadFileText(path, kMaxSheetFileBytes);
  if (!text) return Error{text.ErrorMessage()};
  return ParsePalette(text.Value(), path);
}

Result<std::vector<SpriteDef>> ParseSpriteSheet(std::string_view text, const Palette& palette,
                                                std::string_view fileName) {
  return SheetParser(palette, fileName).Parse(text);
}

Status AddSheetToLibrary(SpriteLibrary& library, const std::string& sheetPath, const std::string& topic,
                         const Palette& palette) {
  auto text = ReadFileText(sheetPath, kMaxSheetFileBytes);
  if (!text) return Error{text.ErrorMessage()};
  auto sprites = ParseSpriteSheet(text.Value(), palette, sheetPath);
  if (!sprites) return Error{sprites.ErrorMessage()};
  // All names are checked before any is added, so a clash leaves the library as it was instead of
  // holding half a sheet. Clashes within the sheet itself were refused by the parser.
  for (const SpriteDef& sprite : sprites.Value()) {
    std::string key = topic.empty() ? sprite.name : topic + "/" + sprite.name;
    if (library.sprites.count(key))
      return Error{fmt::format("{}: sprite '{}' is already defined by another sheet", sheetPath, key)};
  }
  for (SpriteDef& sprite : sprites.Value()) {
    std::string key = topic.empty() ? sprite.name : topic + "/" + sprite.name;
    library.sprites.emplace(std::move(key), std::move(sprite));
  }
  return Done{};
}

Result<SpriteLibrary> LoadSpriteLibrary(const std::string& folder) {
  namespace fs = std::filesystem;
  auto palette = LoadPalette((fs::path(folder) / "palette.txt").string());
  if (!palette) return Error{palette.ErrorMessage()};
  std::error_code ec;
  std::vector<fs::path> sheets;
  // The error_code forms report through ec instead of throwing; a listing error ends the walk and
  // fails the load after the loop.
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".sheet" && it->is_regular_file(ec)) sheets.push_back(it->path());
  }
  if (ec) return Error{fmt::format("{}: cannot list sprite sheets: {}", folder, ec.message())};
  std::sort(sheets.begin(), sheets.end());  // a stable order, so the first of two duplicates always wins
  SpriteLibrary library;
  for (const fs::path& sheet : sheets) {
    // For folder "assets/sprites", a sheet at "assets/sprites/misc/a.sheet" has topic "misc". One
    // directly in the folder gives ".", which becomes an empty topic so that its keys are bare
    // names.
    std::string topic = sheet.parent_path().lexically_relative(folder).generic_string();
    if (topic == ".") topic.clear();
    Status added = AddSheetToLibrary(library, sheet.string(), topic, palette.Value());
    if (!added) {
      Log::Warning(added.ErrorMessage());
      library.errors.push_back(added.ErrorMessage());
    }
  }
  return library;
}

}  // namespace kb
