/*
 * Turns picture bytes and colours into plain text and back. The byte pair loses nothing, while a
 * colour keeps three decimals per channel. Both readers report bad input as an error value and
 * hand back nothing partial.
 */
#include "persistence/save_text.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace kb {

namespace {

constexpr char kNibbleBase = '0';
constexpr int kNibbles = 16;

bool IsNibble(char c) {
  return c >= kNibbleBase && c < kNibbleBase + kNibbles;
}

// One number of a colour text, spaces around it allowed; '.' is the only decimal separator.
bool ParseComponent(std::string_view piece, float* out) {
  while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
  while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
  if (piece.empty()) return false;
  const char* end = piece.data() + piece.size();
  // from_chars ignores the locale and may stop early, so last must reach the end: "1.5x" fails. It
  // also accepts "inf" and "nan", which isfinite turns away.
  auto [last, error] = std::from_chars(piece.data(), end, *out);
  return error == std::errc() && last == end && std::isfinite(*out);
}

}  // namespace

std::string BytesToAscii(std::span<const uint8_t> bytes) {
  std::string text;
  text.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    // Byte 175 is 10 * 16 + 15, so it becomes ':' (48 + 10) and '?' (48 + 15).
    text.push_back(static_cast<char>(kNibbleBase + (b >> 4)));
    text.push_back(static_cast<char>(kNibbleBase + (b & 15)));
  }
  return text;
}

Result<std::vector<uint8_t>> AsciiToBytes(std::string_view text) {
  if (text.size() % 2 != 0) return Error{"a nibble text of odd length"};
  std::vector<uint8_t> bytes(text.size() / 2);
  for (size_t i = 0; i < bytes.size(); i++) {
    char high = text[2 * i], low = text[2 * i + 1];
    if (!IsNibble(high) || !IsNibble(low)) return Error{fmt::format("a nibble text holds '{}{}'", high, low)};
    bytes[i] = static_cast<uint8_t>((high - kNibbleBase) * kNibbles + (low - kNibbleBase));
  }
  return bytes;
}

std::string ColorText(Color c) {
  return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b, c.a);
}

Result<Color> ParseColor(std::string_view text) {
  size_t open = text.find('(');
  size_t close = open == std::string_view::npos ? open : text.find(')', open);
  if (close == std::string_view::npos) return Error{"a colour text without its brackets"};
  std::string_view inner = text.substr(open + 1, close - open - 1);
  float parts[4];
  for (int i = 0; i < 4; i++) {
    size_t comma = inner.find(',');
    // The first three numbers need a comma after them and the fourth must have none: "1, 2, 3"
    // fails at i = 2 and "1, 2, 3, 4, 5" at i = 3.
    if ((i < 3) != (comma != std::string_view::npos)) return Error{"a colour text without four numbers"};
    if (!ParseComponent(inner.substr(0, comma), &parts[i])) return Error{"a colour text with a bad number"};
    inner = i < 3 ? inner.substr(comma + 1) : std::string_view();
  }
  return Color(parts[0], parts[1], parts[2], parts[3]);
}

}  // namespace kb
