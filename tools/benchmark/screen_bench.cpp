// The game's own screens: how soon the main menu shows, and what a busy game screen costs.
//
// Start-up is measured in a fresh copy of this program (the sound library and other caches are made
// once per process): from spawning it to its first menu frame drawn and finished on the GPU, with the
// pieces it is made of. The busy screen is the game scene on the Default map, its interface showing,
// with a few dozen things and humans spawned through the spawn menu as a player would.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "benchmark/bench.h"
#include "content/scenes.h"
#include "content/sounds.h"
#include "lib/game_driver.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "shell/scenes_transition_variables.h"

extern char** environ;

namespace kb {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBusyHumans = 12;
constexpr int kBusyThings = 36;
constexpr float kBusySettleSeconds = 2;

double Ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// Resident memory of this process, MB.
double ResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      status >> kb;
      return kb / 1024;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

std::filesystem::path FreshDataDir(const char* name) {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / fmt::format("kb-bench-{}-{}", name, getpid());
  std::filesystem::remove_all(dir);
  return dir;
}

struct StartupTimes {
  double total = 0;  // spawn to the first menu frame finished, as the parent saw it
  std::vector<std::pair<std::string, double>> pieces;
};

// Runs this program as a start-up child and reads back the pieces it printed.
StartupTimes MeasureStartup() {
  StartupTimes times;
  std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return times;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  char flag[] = "--startup-child";
  char* argv[] = {exe.data(), flag, nullptr};
  auto start = Clock::now();
  pid_t pid = 0;
  const bool spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  std::string out;
  char buffer[512];
  for (ssize_t n; spawned && (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
    out.append(buffer, size_t(n));
    if (out.find("first frame\n") != std::string::npos && times.total == 0) times.total = Ms(start);
  }
  close(pipeEnds[0]);
  if (spawned) waitpid(pid, nullptr, 0);
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const size_t tab = line.find('\t');
    if (tab != std::string::npos)
      times.pieces.push_back({line.substr(0, tab), std::atof(line.c_str() + tab + 1)});
  }
  return times;
}

std::vector<bench::Figure> ScreenSuite() {
  Log::SetEcho(LogType::Error);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::vector<bench::Figure> figures;
  StartupTimes best;
  for (int i = 0; i < 3; i++) {  // the quickest of three: a busy machine does not count
    StartupTimes t = MeasureStartup();
    if (t.total > 0 && (best.total == 0 || t.total < best.total)) best = t;
  }
  figures.push_back({"main menu: process start to its first frame drawn", best.total, 1000, "ms"});
  for (auto& [piece, ms] : best.pieces) figures.push_back({"  start-up piece: " + piece, ms, 0, "ms"});

  GameDriver driver;
  std::string error;
  DriverOptions options;
  options.dataDir = FreshDataDir("screen");
  if (!driver.Start(options, &error)) {
    Log::Warningf("screen benchmark skipped: {}", error);
    return figures;
  }
  ScenesTransitionVariables::mapName = "Default";
  driver.Scene("Game", &error);
  DrawResult drawn;
  driver.Draw(2, &drawn, &error);
  figures.push_back({"empty game screen: draw calls", double(drawn.drawCalls), 0, "calls"});
  int humans = 0, things = 0;
  std::vector<CatalogueItem> catalogue = driver.Catalogue();
  for (size_t i = 0; things < kBusyThings && i < catalogue.size(); i++) {
    if (catalogue[i].name == "Human") continue;
    uint32_t id = 0;
    if (driver.Spawn(catalogue[i].name, Vec2(-12 + things % 12 * 2.0f, 3 + things / 12 * 2.5f), &id, &error))
      things++;
  }
  for (; humans < kBusyHumans; humans++) {
    uint32_t id = 0;
    driver.Spawn("Human", Vec2(-11 + humans * 2.0f, 10), &id, &error);
  }
  driver.Wait(kBusySettleSeconds, &error);
  driver.Draw(3, &drawn, &error);
  if (const char* shot = std::getenv("KB_BENCH_SHOT")) driver.Shot(shot, &error);
  figures.push_back({fmt::format("busy game screen ({} things, {} humans): draw calls", things, humans),
                     double(drawn.drawCalls), 50, "calls"});
  figures.push_back({"busy game screen: a drawn frame", drawn.meanMs, 0, "ms"});
  figures.push_back({"busy game screen: resident memory", ResidentMb(), 300, "MB"});
  World::Get().Reset();
  std::filesystem::remove_all(options.dataDir);
  return figures;
}

[[maybe_unused]] const int registered = bench::Register("screen", ScreenSuite);

}  // namespace

namespace bench {

// The start-up child: what the game does before its first menu frame, each piece timed and printed
// as "name<TAB>ms", then "first frame".
int StartupChild() {
  Log::SetEcho(LogType::Error);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  auto piece = [](const char* name, const std::function<void()>& fn) {
    auto start = Clock::now();
    fn();
    std::printf("%s\t%.1f\n", name, Ms(start));
  };
  std::unique_ptr<Window> window;
  std::string error;
  piece("window and GL context", [&] {
    window = Window::Open({.width = 1280, .height = 720, .visible = false, .title = "start-up"}, &error);
  });
  if (!window) return 1;
  Renderer::Get().SetDrawEachFrame(true);
  piece("registering the scenes", [] { RegisterScenes(); });
  piece("building the menu", [] { World::Get().LoadScene("MainMenu"); });
  piece("first menu frame (shaders, atlas pages, text)", [] {
    World::Get().Frame(1.0f / 60);
    Renderer::Get().Finish();
  });
  std::printf("first frame\n");
  std::fflush(stdout);
  piece("the sound library, were it not made yet", [] { GameSounds("ui/click"); });
  std::fflush(stdout);
  std::_Exit(0);
}

}  // namespace bench
}  // namespace kb
