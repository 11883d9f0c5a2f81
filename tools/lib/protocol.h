// The playtest line protocol: one JSON object per line in, one per line out. Each answer is
// {"ok":true,...} or {"ok":false,"error":"..."}; a bad line never stops the driver.
#pragma once

#include <string>
#include <string_view>

#include "lib/game_driver.h"

namespace kb {

// Lines longer than this are refused unread: no request needs more.
inline constexpr size_t kMaxRequestBytes = 1 << 20;

// Answers one request line (without its newline), acting on `driver`.
std::string HandleRequest(GameDriver& driver, std::string_view line);

}  // namespace kb
