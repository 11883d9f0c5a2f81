// Plays the game at random from a seed for a span of simulated time, checking after every step
// that nothing crashed, logged an "Exception" line or went to a non-finite position.
//   endurance [--seed N] [--minutes M] [--max-objects K] [--wall-minutes W] [--data DIR] [--quiet] [--trace]
//   [--keep-going]
// Exits 0 when the run is clean; on a failure prints the seed, the step and the last actions, so
// `endurance --seed N` plays the same game up to it again. A crash prints the same trail.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fmt/format.h>
#include <unistd.h>

#include "lib/endurance_player.h"
#include "lib/game_driver.h"
#include "platform/scene/world.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define KB_ENDURANCE_SANITIZED 1
#endif

namespace {

void WriteTrail() {
  const char* trail = kb::EnduranceCrashTrail();
  const char header[] = "\nendurance: the process is going down; the last actions:\n";
  [[maybe_unused]] ssize_t a = write(STDERR_FILENO, header, sizeof header - 1);
  size_t n = 0;
  while (trail[n]) n++;
  [[maybe_unused]] ssize_t b = write(STDERR_FILENO, trail, n);
}

void OnFatalSignal(int signal) {
  WriteTrail();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

int Usage(const char* program) {
  fmt::print(stderr,
             "usage: {} [--seed N] [--minutes M] [--max-objects K] [--wall-minutes W] [--data DIR] [--quiet] "
             "[--trace] "
             "[--keep-going]\n",
             program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  kb::EnduranceOptions options;
  std::filesystem::path dataDir;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    try {
      if (arg == "--seed" && hasValue) {
        options.seed = std::stoull(argv[++i]);
      } else if (arg == "--minutes" && hasValue) {
        options.minutes = std::stod(argv[++i]);
      } else if (arg == "--wall-minutes" && hasValue) {
        options.wallMinutes = std::stod(argv[++i]);
      } else if (arg == "--max-objects" && hasValue) {
        options.maxObjects = std::stoul(argv[++i]);
      } else if (arg == "--data" && hasValue) {
        dataDir = argv[++i];
      } else if (arg == "--keep-going") {
        options.keepGoing = true;
      } else if (arg == "--trace") {
        options.trace = true;
      } else if (arg == "--quiet") {
        quiet = true;
      } else {
        return Usage(argv[0]);
      }
    } catch (const std::exception&) {
      return Usage(argv[0]);
    }
  }
  if (!(options.minutes > 0)) return Usage(argv[0]);
  std::string temporary;
  if (dataDir.empty()) {
    temporary = (std::filesystem::temp_directory_path() / "knockabout-endurance-XXXXXX").string();
    if (!mkdtemp(temporary.data())) {
      fmt::print(stderr, "cannot make a temporary folder\n");
      return 1;
    }
    dataDir = temporary;
  }
  // The file browser's places lead from the home folder: keep them inside the run's own folder.
  setenv("HOME", dataDir.c_str(), 1);
  for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(s, OnFatalSignal);
#ifdef KB_ENDURANCE_SANITIZED
  __sanitizer_set_death_callback(WriteTrail);
#endif

  kb::GameDriver driver;
  std::string error;
  if (!driver.Start({.dataDir = dataDir, .seed = options.seed}, &error)) {
    fmt::print(stderr, "{}\n", error);
    return 1;
  }
  auto wallStart = std::chrono::steady_clock::now();
  if (!quiet)
    options.progress = [&](long step, double simulated, size_t objects) {
      double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
      fmt::print("step {} simulated {:.1f} min wall {:.1f} min objects {}\n", step, simulated / 60, wall / 60,
                 objects);
      std::fflush(stdout);
    };
  options.failed = [](const std::string& failure) {
    fmt::print("{}\n", failure);
    std::fflush(stdout);
  };
  kb::EnduranceResult result = kb::EndurancePlayer(driver, options).Run();
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  fmt::print(
      "{}{}: seed {}, {} steps, {:.1f} simulated minutes in {:.1f} wall minutes, peak {} live objects, "
      "{} spawns, {} saves, {} loads, {} clears, {} scene changes\n",
      result.ok ? "clean" : "FAILED", result.outOfTime ? " (stopped by the wall-time limit)" : "",
      options.seed, result.steps, result.simulatedSeconds / 60, wall / 60, result.peakObjects, result.spawns,
      result.saves, result.loads, result.clears, result.sceneChanges);
  if (!result.ok) fmt::print("{} failures; the first:\n{}\n", result.failures, result.failure);
  kb::World::Get().Reset();
  if (!temporary.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(temporary, ec);
  }
  return result.ok ? 0 : 1;
}
