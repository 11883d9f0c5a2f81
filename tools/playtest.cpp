// Drives the game off screen over standard input and output: one JSON request per line in, one JSON
// answer per line out. Logs go to standard error (and to the `log` request), never to standard output.
#include <cstdio>
#include <iostream>
#include <string>

#include "lib/game_driver.h"
#include "lib/protocol.h"
#include "platform/app/options.h"
#include "platform/scene/log.h"

int main(int argc, char** argv) {
  using namespace kb;
  std::string program = argc > 0 ? argv[0] : "playtest";
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  OptionSet set{.scene = false, .fullscreen = false};
  AppOptions options;
  std::string error;
  if (!ParseOptions(args, set, &options, &error)) {
    std::fprintf(stderr, "playtest: %s\n\n%s", error.c_str(), Usage(program, set).c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(Usage(program, set).c_str(), stdout);
    return 0;
  }
  GameDriver driver;
  DriverOptions driverOptions{.dataDir = options.dataDir, .seed = options.seed, .size = options.size};
  if (!driver.Start(driverOptions, &error)) {
    std::fprintf(stderr, "playtest: %s\n", error.c_str());
    return 1;
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    std::cout << HandleRequest(driver, line) << '\n' << std::flush;
  }
  return 0;
}
