// What the game may ask of the machine it runs on: a description of the operating system (written
// into files for whoever reads them later) and which platform this is.
#pragma once

#include <string>

namespace kb {

// The platforms the game knows of; a build runs on one of them.
enum class Platform { Linux, IPhone };

class SystemInfo {
 public:
  // The kernel's name, release, version and machine from uname, e.g.
  // "Linux 6.1.0-18-amd64 #1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1 (2024-02-01) x86_64";
  // "Linux" alone when uname fails.
  static std::string OperatingSystemText();
  static Platform CurrentPlatform() { return Platform::Linux; }
  // The game changes some controls on phones; this build runs on desktops only.
  static bool IsPhone() { return false; }
};

const char* PlatformName(Platform platform);

}  // namespace kb
