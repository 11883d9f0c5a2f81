// Opens a web page in the player's browser through xdg-open. Addresses come from build settings
// and are never logged. Only a plain http or https address opens: xdg-open is a shell script that
// hands the address on to other scripts, so characters a shell treats specially are refused even
// though no shell runs here.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kb {

class Browser {
 public:
  // Page addresses are short; a longer text is not one of ours.
  static constexpr size_t kMaxUrlLength = 2048;

  // Starts a program from an argument vector (argv[0] is looked up on PATH) without waiting for it;
  // false when it could not be started.
  using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

  // Opens `url` and returns whether the browser was started. An empty address does nothing and
  // says nothing (links without an address are hidden by their callers); any other address that
  // fails CheckUrl is refused with a warning and nothing runs.
  static bool Open(std::string_view url);

  // Whether `url` is an http or https address that Open would pass on: "http://" or "https://"
  // (scheme in any case), a host of letters, digits, '-' and '.', an optional port, then a path,
  // query and fragment of letters, digits and -._~/?#=+,:@! and %XX escapes. No user name,
  // spaces, quotes, shell metacharacters ($ ` ; & | < > ( ) * \ and the like) or non-ASCII.
  static bool CheckUrl(std::string_view url);

  // Replaces the spawner (tests); an empty one restores the real one, posix_spawnp.
  static void SetSpawner(Spawner spawner);
};

}  // namespace kb
