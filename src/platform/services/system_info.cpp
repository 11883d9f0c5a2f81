/*
 * Describes the running kernel through uname and turns a Platform value into a fixed name; both
 * fall back to "Linux" when they have nothing better.
 */
#include "platform/services/system_info.h"

#include <sys/utsname.h>

#include <fmt/format.h>

namespace kb {

std::string SystemInfo::OperatingSystemText() {
  utsname name{};
  if (uname(&name) != 0) return "Linux";
  return fmt::format("{} {} {} {}", name.sysname, name.release, name.version, name.machine);
}

const char* PlatformName(Platform platform) {
  switch (platform) {
    case Platform::Linux:
      return "Linux";
    case Platform::IPhone:
      return "iPhone";
  }
  return "Linux";
}

}  // namespace kb
