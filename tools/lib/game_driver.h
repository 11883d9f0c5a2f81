// Drives the real game off screen, one request at a time, on a simulated clock of 60 frames a second.
// The playtest tool puts a line protocol in front of it (protocol.h); C++ journeys call it directly
// (game_fixture.h). Every request that acts runs at least one frame, so its effect can be seen.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/vec.h"

namespace kb {

struct DriverOptions {
  std::filesystem::path dataDir;  // empty: the default data folder
  uint64_t seed = 1;
  glm::ivec2 size{1280, 720};
  std::string startScene = "MainMenu";  // loaded by Start when registered
};

struct DrawResult {
  double meanMs = 0;   // wall time per drawn frame, simulation included
  double worstMs = 0;  // the slowest frame
  int drawCalls = 0;   // of the last frame
};

struct DriverStats {
  size_t sceneObjects = 0;  // alive, templates included
  double solverMs = 0;      // wall time in physics steps since the previous stats
  double totalMs = 0;       // wall time in frames and drawing since the previous stats
};

struct CameraView {
  Vec2 at{0};
  float size = 0;  // half the visible height, world units
};

// One root object with a body, or a limb of a human, as the `world` request lists it.
struct WorldObject {
  uint32_t id = 0;    // the index of its handle
  uint32_t root = 0;  // the id of its root object (its own for a root)
  std::string name;
  Vec2 at{0};       // world position
  Vec2 screen{0};   // pixels from the bottom-left
  float angle = 0;  // degrees
  Vec2 velocity{0};
  float mass = 0;
  // From its Properties, when it has one.
  float temperature = 0;  // degrees
  bool onFire = false;
  bool frozen = false;
  int joints = 0;  // joint tool records (ropes, pins, welds, wires, ...) kept on it
  // From its HumanController, when it is a limb of a human.
  bool limb = false;
  float health = 0;
  float blood = 0;
  bool boneBroken = false;
  bool attached = false;  // on the main body (its piece's identity is 0)
};

// One control a finger can reach now, as the `ui` request lists it.
struct UiControl {
  std::string name;   // its object's name
  std::string label;  // the first text inside it, else the first beside it in its parent
  Vec4 rect{0};       // x, y, width, height: pixels from the bottom-left, the part not clipped away
};

// One entry of the spawn menu, as the `catalogue` request lists it.
struct CatalogueItem {
  std::string name;
  std::string page;
  std::string category;
};

class GameDriver {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60;
  static constexpr float kMaxWaitSeconds = 3600;  // an hour of game time is plenty for one request
  static constexpr int kMaxDrawFrames = 10000;

  GameDriver();
  ~GameDriver();
  GameDriver(const GameDriver&) = delete;
  GameDriver& operator=(const GameDriver&) = delete;

  // Resets the world and input, points the data folder at options.dataDir, and loads the start scene
  // when it exists. False with a message when the data folder cannot be made.
  bool Start(const DriverOptions& options, std::string* error);

  // Each returns false with a message for a bad argument, having done nothing.
  bool Scene(const std::string& name, std::string* error);
  bool Wait(float seconds, std::string* error);
  bool Touch(int finger, const std::string& phase, Vec2 at, std::string* error);
  void Type(const std::string& text);
  bool Key(const std::string& name, std::string* error);
  bool Camera(std::optional<Vec2> at, std::optional<float> size, CameraView* view, std::string* error);
  bool Shot(const std::filesystem::path& file, std::string* error);
  bool Draw(int frames, DrawResult* result, std::string* error);
  std::vector<std::string> TakeLog();  // "Type :: message" since the previous call
  DriverStats TakeStats();
  std::vector<WorldObject> Objects() const;
  // Controls that are active, interactable, not clipped away and front-most under their visible
  // centre, in tree order; and the texts that show, with the same clipping.
  std::vector<UiControl> Controls() const;
  std::vector<std::string> Texts() const;
  // Sends the named message, with a number when given, to the root object `id` (as Objects names
  // it). False when there is no such object.
  bool Send(uint32_t id, const std::string& message, std::optional<float> number, int* receivers,
            std::string* error);

  // The spawn menu's entries of the current scene, in menu order (mods and saves included).
  std::vector<CatalogueItem> Catalogue() const;
  // Spawns the menu entry `name` through its button's spawner at world point `at`; `id` is the new
  // root's (as Objects names it), 0 for a save. False when there is no such entry or nothing came.
  // `id` and `error` may be null.
  bool Spawn(const std::string& name, Vec2 at, uint32_t* id, std::string* error);

  // Makes the objects `ids` (as Objects names them: roots or limbs) the touch controller's
  // selection, tinted as a selection box leaves it; `selected` is how many were found.
  bool Select(const std::vector<uint32_t>& ids, int* selected, std::string* error);
  // Saves the selection under `name` as the context menu's Save does ("Copy": the copy buffer).
  bool Save(const std::string& name, std::string* error);

  void RunFrame();  // one simulated frame, not drawn
  const std::string& SceneName() const;

 private:
  // Opens the hidden window, or takes the one open in this process.
  bool EnsureWindow(std::string* error);
  bool ToScreen(Vec2 world, Vec2* screen) const;
  void DrawOnce();
  void LayOut();  // the interface's layout pass, as each frame ends with

  DriverOptions options_;
  std::vector<std::string> log_;
  int logSink_ = 0;
  double frameMs_ = 0;             // since the previous stats
  double physicsSecondsMark_ = 0;  // World time's physics wall seconds at the previous stats
};

}  // namespace kb
