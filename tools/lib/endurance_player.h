// A seeded random player for endurance runs: it plays the real game through a GameDriver on the
// simulated clock, by touches and drags on objects, on empty space and on the interface, by spawns
// of catalogue entries, the joint tools, the context menu, the top bar, the pause menu, saves made
// and loaded back, and trips between the main menu and the maps. After every step it checks that
// the process lives, that nothing logged an "Exception" line and that every object's position is
// finite. The same seed plays the same game, so a failure can be replayed from its report.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "lib/game_driver.h"

namespace kb {

struct EnduranceOptions {
  uint64_t seed = 1;
  double minutes = 5;      // simulated minutes of play
  double wallMinutes = 0;  // when above 0, the run also ends after this much real time
  // Objects in the world (as GameDriver::Objects lists them: bodies, a human's limbs) beyond those
  // of the map past which the player clears it.
  size_t maxObjects = 250;
  int history = 24;  // actions kept for the failure report
  // After a failure, report it, clear the world and play on (a long run then shows every kind of
  // fault it meets, not only the first); Run's result is still not ok.
  bool keepGoing = false;
  bool trace = false;  // print every action and log line as it comes
  // Called after each step with the step number (for progress lines); may be empty.
  std::function<void(long step, double simulatedSeconds, size_t objects)> progress;
  std::function<void(const std::string& failure)> failed;  // each failure as it comes; may be empty
  long progressEvery = 200;
};

struct EnduranceResult {
  bool ok = true;
  long steps = 0;
  double simulatedSeconds = 0;
  bool outOfTime = false;  // ended by the wall-time limit before the simulated minutes were played
  size_t peakObjects = 0;  // live scene objects, templates included
  long clears = 0;
  long spawns = 0;
  long saves = 0;
  long loads = 0;
  long sceneChanges = 0;
  std::string failure;  // the seed, the step, what failed and the last actions (the first failure)
  long failures = 0;
};

// The trail of the player running now, kept current for a crash handler (async-signal-safe to read).
const char* EnduranceCrashTrail();

class EndurancePlayer {
 public:
  // `driver` must have been started (GameDriver::Start); the player takes it from wherever it is.
  EndurancePlayer(GameDriver& driver, const EnduranceOptions& options);
  EnduranceResult Run();

  // The seed, the step and the last actions, as a failure report starts; also what a crash prints.
  std::string Trail() const;

 private:
  using Action = void (EndurancePlayer::*)();
  struct Choice {
    Action action;
    int weight;
  };

  void Step();
  bool Check(std::string* problem);
  void Note(std::string action);
  void Recover();

  // Actions. Each notes what it does before it does it, so a crash inside shows in the trail.
  void TapControl();
  void TapEmpty();
  void DragSomething();
  void OpenContextMenu();
  void SpawnEntry();
  void JointTool();
  void TopBar();
  void PauseMenu();
  void SaveAndLoad();
  void WaitAWhile();
  void TypeText();
  void ChangeScene();
  void ClearWorld();

  // Helpers.
  bool TapNamed(const std::string& name);
  void TapAt(Vec2 screen);
  void DragBetween(Vec2 from, Vec2 to, int moves);
  void Wait(float seconds);
  void EnterMap();
  Vec2 RandomScreenPoint();
  bool RandomObjectScreen(Vec2* screen, uint32_t* id = nullptr);
  std::vector<UiControl> TappableControls() const;
  bool InGame() const;
  int Uniform(int from, int to);
  float Uniform(float from, float to);

  GameDriver& driver_;
  EnduranceOptions options_;
  std::mt19937_64 random_;
  EnduranceResult result_;
  std::deque<std::string> trail_;
  double simulated_ = 0;  // seconds, counted from the frames the world ran
  uint64_t lastFrame_ = 0;
  int saveCounter_ = 0;
  std::string baselineScene_;
  size_t baseline_ = 0;  // objects in the world when this scene began, or after the last clear
};

}  // namespace kb
