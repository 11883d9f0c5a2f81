// The text encodings inside a save file: nibble text for picture bytes and the colour text of a
// spray's effect colour.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/storage/result.h"

namespace kb {

// Each byte as two characters, '0' + high nibble then '0' + low nibble ('0'..'9', ':'..'?').
std::string BytesToAscii(std::span<const uint8_t> bytes);
// The bytes of a nibble text; an error for an odd length or a character outside '0'..'?'.
Result<std::vector<uint8_t>> AsciiToBytes(std::string_view text);
// "RGBA(r, g, b, a)" with three decimals and '.', whatever the locale.
std::string ColorText(Color c);
// Reads a colour text; an error unless it holds four finite numbers between "(" and ")".
Result<Color> ParseColor(std::string_view text);

}  // namespace kb
