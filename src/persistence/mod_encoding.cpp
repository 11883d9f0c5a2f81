/*
 * Converts between the mod format's text encodings and bytes, numbers and pictures. Bytes are
 * stored as pairs of letters from A to P, one letter for each four bits, while glow rectangles use
 * pairs of hexadecimal digits for their coordinates. DecodePictureText joins the steps for a
 * texture: check the text, turn it into bytes, decode them as a PNG within the size limit.
 */
#include "persistence/mod_packer.h"

#include <algorithm>

#include "persistence/mod_file.h"
#include "platform/storage/png.h"

// The mod format's encodings and picture decoding: pure functions of their input, shared by every
// reader and writer of mod files (and built alone into the mod file fuzzer).

namespace kb {

namespace {

constexpr int kNibble = 16;
constexpr int kLetterPairBias = 81;    // 16 'A' + 'A' is 1105, which is 81 modulo 256
constexpr int kHexLetterBase = 55;     // 'A' - 10
constexpr int kHexDigitBase = 48;      // '0'
constexpr int kHighestDigitCode = 64;  // codes up to '@' are read as digits

char HexDigit(int d) {
  return static_cast<char>(d < 10 ? kHexDigitBase + d : kHexLetterBase + d);
}

// Does not validate: characters below '0' give negative values, which ArrayToMap raises to 0.
int HexValue(char c) {
  int code = static_cast<unsigned char>(c);
  return code <= kHighestDigitCode ? code - kHexDigitBase : code - kHexLetterBase;
}

}  // namespace

// The high four bits come first: 0x3F becomes "DP", 3 letters and 15 letters after 'A'.
std::string ModPacker::BytesToAscii(std::span<const uint8_t> bytes) {
  std::string text;
  text.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    text.push_back(static_cast<char>('A' + (b >> 4)));
    text.push_back(static_cast<char>('A' + (b & 0xF)));
  }
  return text;
}

std::vector<uint8_t> ModPacker::AsciiToBytes(std::string_view text) {
  std::vector<uint8_t> bytes(text.size() / 2);
  for (size_t i = 0; i < bytes.size(); i++) {
    int c1 = static_cast<unsigned char>(text[2 * i]);
    int c2 = static_cast<unsigned char>(text[2 * i + 1]);
    // For "BC" this is 16 * 66 + 67 - 81 = 1042, and its low eight bits are 18, or 0x12. Other
    // characters also give some byte, so text must pass CheckLetterPairText beforehand.
    bytes[i] = static_cast<uint8_t>((kNibble * c1 + c2 - kLetterPairBias) & 0xFF);
  }
  return bytes;
}

std::string ModPacker::intToHexPair(int value) {
  value = std::max(value, 0);
  // Values above 255 run on past 'F': 300 gives 18 and 12, written "IC", which hexPairToInt reads
  // back as 300.
  return {HexDigit(value / kNibble), HexDigit(value % kNibble)};
}

int ModPacker::hexPairToInt(std::string_view pair) {
  if (pair.size() < 2) return 0;
  return kNibble * HexValue(pair[0]) + HexValue(pair[1]);
}

Picture ModPacker::ArrayToMap(const std::vector<std::string>& map, int width, int height) {
  const Color32 white{255, 255, 255, 255};
  Picture glow(std::max(width, 0), std::max(height, 0));
  for (const std::string& rectangle : map) {
    if (rectangle.size() < kGlowRectangleLength) continue;
    std::string_view r(rectangle);
    int x0 = std::max(hexPairToInt(r.substr(0, 2)), 0);
    int y0 = std::max(hexPairToInt(r.substr(2, 2)), 0);
    int x1 = std::min(hexPairToInt(r.substr(4, 2)), glow.width - 1);
    // The right column is included but the bottom bound is not: "02000403" paints columns 2 to 4
    // of rows 0 to 2. Clamping to the picture keeps Set within it, and a rectangle that starts
    // beyond the edge paints nothing.
    int y1 = std::min(hexPairToInt(r.substr(6, 2)), glow.height);
    for (int y = y0; y < y1; y++)
      for (int x = x0; x <= x1; x++) glow.Set(x, y, white);
  }
  return glow;
}

Result<Picture> ModPacker::DecodePicture(std::span<const uint8_t> png) {
  return DecodePng(png, kMaxModTextureSide, kMaxModTextureSide);
}

Result<Picture> ModPacker::DecodePictureText(std::string_view text) {
  if (Status checked = CheckLetterPairText(text); !checked) return Error{checked.ErrorMessage()};
  return DecodePicture(AsciiToBytes(text));
}

}  // namespace kb
