// UTF-8 checks for text that comes from files or players: names that become paths, and strings
// written into JSON (an invalid sequence would make the whole file unreadable).
#pragma once

#include <string>
#include <string_view>

namespace kb {

// True when `text` is well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// `text` with every ill-formed sequence replaced by U+FFFD; well-formed text comes back unchanged.
std::string RepairUtf8(std::string_view text);

}  // namespace kb
