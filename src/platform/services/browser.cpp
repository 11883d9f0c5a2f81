/*
 * Checks a web address against a narrow set of allowed forms and passes it to the desktop's opener
 * as a separate process. Open runs CheckUrl first, so no address reaches the spawner unchecked.
 * The spawner is a replaceable function in a static shared by Open and SetSpawner, without a lock.
 * The result tells whether the opener was started, not whether a page appeared.
 */
#include "platform/services/browser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/scene/log.h"

extern char** environ;

namespace kb {

namespace {

constexpr const char* kOpener = "xdg-open";
constexpr int kMaxPortDigits = 5;

bool IsAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); i++) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// "host" or "host:port": labels of letters, digits and '-', joined by single dots.
bool CheckAuthority(std::string_view authority) {
  size_t colon = authority.find(':');
  std::string_view host = authority.substr(0, colon);
  if (host.empty() || host.front() == '.' || host.front() == '-' || host.back() == '.') return false;
  for (size_t i = 0; i < host.size(); i++) {
    char c = host[i];
    // Reading i - 1 is in range because a leading dot was rejected above.
    if (c == '.' && host[i - 1] == '.') return false;
    if (!IsAlnum(c) && c != '-' && c != '.') return false;
  }
  // With no colon, substr above took the whole authority as the host. A colon with nothing after
  // it is refused below as an empty port.
  if (colon == std::string_view::npos) return true;
  std::string_view port = authority.substr(colon + 1);
  if (port.empty() || port.size() > size_t(kMaxPortDigits)) return false;
  for (char c : port)
    if (c < '0' || c > '9') return false;
  return true;
}

bool CheckRest(std::string_view rest) {
  // Spaces, quotes, backslashes, '&' and non-ASCII bytes are among those left out, so a query with
  // two parameters joined by '&' is refused; such characters must arrive percent-encoded.
  static constexpr std::string_view kAllowed = "-._~/?#=+,:@!";
  for (size_t i = 0; i < rest.size(); i++) {
    char c = rest[i];
    if (c == '%') {
      // In "/%20" the '%' is at 1 and 1 + 2 is below the size 4, so both digits exist; in "/a%2"
      // it is at 2 and 2 + 2 reaches the size.
      if (i + 2 >= rest.size()) return false;  // a '%' needs two hex digits after it
      if (!IsHex(rest[i + 1]) || !IsHex(rest[i + 2])) return false;
      i += 2;
      continue;
    }
    if (!IsAlnum(c) && kAllowed.find(c) == std::string_view::npos) return false;
  }
  return true;
}

// Starts the program with its output sent to /dev/null (the playtest driver owns standard output)
// and reaps it on a detached thread, so that no zombie is left whatever the program does.
bool SpawnDetached(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  // The pointers refer to the strings in argv, which must outlive the spawn call; the list must
  // end with a null pointer.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);  // not killed with our terminal
  pid_t pid = 0;
  // Searches PATH and runs no shell, so the address arrives as one argument. Failure comes back as
  // the return value, not through errno.
  int error = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return false;
  // The pid is captured by value, as this function returns while the thread still waits. A wait
  // interrupted by a signal is retried, otherwise the child could stay unreaped.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

Browser::Spawner& CurrentSpawner() {
  static Browser::Spawner spawner = SpawnDetached;
  return spawner;
}

}  // namespace

bool Browser::CheckUrl(std::string_view url) {
  if (url.size() > kMaxUrlLength) return false;
  size_t schemeLength;
  if (StartsWithIgnoringCase(url, "https://"))
    schemeLength = 8;
  else if (StartsWithIgnoringCase(url, "http://"))
    schemeLength = 7;
  else
    return false;
  std::string_view afterScheme = url.substr(schemeLength);
  // The authority ends at the first of these characters, or at the end of the text. For
  // "host:8080/a" after the scheme, end is 9, the authority is "host:8080" and the rest is "/a".
  size_t end = afterScheme.find_first_of("/?#");
  std::string_view authority = afterScheme.substr(0, end);
  if (!CheckAuthority(authority)) return false;
  return end == std::string_view::npos || CheckRest(afterScheme.substr(end));
}

bool Browser::Open(std::string_view url) {
  if (url.empty()) return false;
  if (!CheckUrl(url)) {
    // The log lines here leave the address out.
    Log::Warning("Browser: the address is not a plain http or https address; not opened");
    return false;
  }
  Log::Info("Opening the browser");
  if (!CurrentSpawner()({kOpener, std::string(url)})) {
    Log::Warning("Browser: xdg-open could not be started");
    return false;
  }
  return true;
}

void Browser::SetSpawner(Spawner spawner) {
  // An empty function restores the real spawner, so Open never calls an empty one.
  CurrentSpawner() = spawner ? std::move(spawner) : Spawner(SpawnDetached);
}

}  // namespace kb
