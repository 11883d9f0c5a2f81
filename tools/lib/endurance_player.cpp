/*
 * Plays the game at random through a GameDriver until the simulated or real time is up, or until a
 * check fails with keepGoing off. Run repeats one Step and one Check; Step picks an action by
 * weight, and the action becomes touches, text, spawns and waits that make the driver run frames,
 * whose count is the clock. Actions write themselves into trail_ through Note, and Trail turns
 * that into the failure report and the crash text. Random choices draw from random_ in sequence,
 * so one draw added or removed changes what a seed plays from there on.
 */
#include "lib/endurance_player.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <iterator>

#include <fmt/format.h>

#include "content/maps/maps.h"
#include "core/global_setting.h"
#include "core/settings_data.h"
#include "interaction/spawn/clear_buttons.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"

namespace kb {

namespace {

// Controls the player leaves alone: the mod builder is its own program, and the file browser's
// downloads place is the real user's folder, not the data folder the run plays in.
constexpr const char* kUntouched[] = {"Mod builder", "Downloads"};
// The top bar's buttons and those of the panels they open.
constexpr const char* kTopBar[] = {"Pause button",   "Slow motion button", "Undo",         "Clear",
                                   "Weather button", "Clear everything",   "Clear humans", "Clear corpses",
                                   "Clear gibs",     "Clear decals"};
// Matched exactly against control names by TapNamed. A name that is not on screen ends the step
// without an error, so a renamed tool would quietly drop out of the run.
constexpr const char* kJointTools[] = {"Grab",         "Erase",         "Rope",   "Breakable rope",
                                       "Rod",          "Breakable rod", "Weld",   "Breakable weld",
                                       "Pin",          "Breakable pin", "Spring", "Activation wire",
                                       "Tap activate", "Rotate"};
// GameDriver::Type turns the newline into an Enter press and runs a frame even for the empty text.
constexpr const char* kTexts[] = {
    "a", "12", "-3.5", "crate", "", "\n", "999999", "x y z", "\xc3\xa9t\xc3\xa9"};
constexpr float kTapGapSeconds = 0.05f;  // between the taps of a double tap
constexpr size_t kCrashTrailBytes = 8192;

// What a crash prints: kept current after every noted action, read by a signal handler.
char crashTrail[kCrashTrailBytes] = "";

bool Untouched(const std::string& name) {
  return std::find(std::begin(kUntouched), std::end(kUntouched), name) != std::end(kUntouched);
}

// No map reaches this far from its origin (world units); an object out here was thrown by a fault,
// and goes on to non-finite values a few steps later.
constexpr float kFarAway = 1e6f;

// A parent is tested before its children, so the path reported is that of the first bad object met
// from the root down. Inactive objects and templates are tested too. The text is written only on
// failure.
bool FinitePositions(const SceneObject& o, std::string* where) {
  // The finite test is needed beside the limit, since a NaN compares false with kFarAway. The
  // limit looks at x and y alone; z has only to be finite.
  if (!IsFinite(o.Position()) || glm::any(glm::greaterThan(glm::abs(Vec2(o.Position())), Vec2(kFarAway)))) {
    std::string path = o.name;
    for (const SceneObject* up = o.ParentPtr(); up; up = up->ParentPtr()) path = up->name + "/" + path;
    *where = fmt::format("\"{}\" is at ({}, {}){}; local ({}, {}), parent scale {}", path, o.Position().x,
                         o.Position().y, o.IsDormant() ? " (a template)" : "", o.LocalPosition().x,
                         o.LocalPosition().y, o.ParentPtr() ? o.ParentPtr()->LocalScale().x : 1.0f);
    return false;
  }
  for (const Ref<SceneObject>& child : o.Children())
    if (child && !FinitePositions(*child, where)) return false;
  return true;
}

}  // namespace

// Points at one static buffer that Note rewrites, empty until the first note, so the text changes
// under a caller who keeps the pointer.
const char* EnduranceCrashTrail() {
  return crashTrail;
}

// The driver is held by reference and must outlive the player; the options are copied.
EndurancePlayer::EndurancePlayer(GameDriver& driver, const EnduranceOptions& options)
    : driver_(driver), options_(options), random_(options.seed) {}

// Counters and clock start with the player, not with this call: after a run that played its full
// time, a second call returns without a step.
EnduranceResult EndurancePlayer::Run() {
  lastFrame_ = World::Get().time.frameCount;
  // Lines logged before the run are dropped, or an old exception would fail the first step.
  driver_.TakeLog();
  const double limit = options_.minutes * 60;
  const auto wallStart = std::chrono::steady_clock::now();
  auto outOfTime = [&] {
    if (options_.wallMinutes <= 0) return false;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count() >
           options_.wallMinutes * 60;
  };
  while (simulated_ < limit) {
    // Real time is looked at between steps, so a long step can run past the limit.
    if (outOfTime()) {
      result_.outOfTime = true;
      break;
    }
    Step();
    result_.steps++;
    uint64_t frame = World::Get().time.frameCount;
    // When the frame count has gone back, the new count stands for what was played: from 500 to 30
    // adds 30 frames, where the unsigned difference would wrap to a huge number. lastFrame_ is set
    // before Recover, so the frames Recover runs are counted with the next step.
    simulated_ += double(frame >= lastFrame_ ? frame - lastFrame_ : frame) * GameDriver::kFrameSeconds;
    lastFrame_ = frame;
    size_t objects = World::Get().LiveObjectCount();
    result_.peakObjects = std::max(result_.peakObjects, objects);
    if (std::string problem; !Check(&problem)) {
      // steps was raised just above, so the report is one ahead of the notes: the first step's
      // actions are marked 0, while its failure says step 1.
      std::string failure = fmt::format("{}\nfailed: {}", Trail(), problem);
      // Must come before ok is cleared; this is how the first failure's text is kept while later
      // ones are counted and handed to the callback.
      if (result_.ok) result_.failure = failure;
      result_.ok = false;
      result_.failures++;
      if (options_.failed) options_.failed(failure);
      if (!options_.keepGoing) break;
      Recover();
    }
    // progressEvery must not be 0 when progress is set, as it is the divisor.
    if (options_.progress && result_.steps % options_.progressEvery == 0)
      options_.progress(result_.steps, simulated_, objects);
  }
  result_.simulatedSeconds = simulated_;
  return result_;
}

void EndurancePlayer::Step() {
  // The map's own bodies (and whatever a clear leaves, as easter eggs) are the baseline the limit
  // counts from.
  if (driver_.SceneName() != baselineScene_ || World::Get().time.frameCount < lastFrame_) {
    // baselineScene_ starts empty, so the first step takes a baseline too.
    baselineScene_ = driver_.SceneName();
    baseline_ = driver_.Objects().size();
  }
  // With a baseline of 40 and maxObjects 250, the 291st object brings the clear. It takes the
  // place of this step's random action.
  if (InGame() && driver_.Objects().size() > baseline_ + options_.maxObjects) return ClearWorld();
  // Outside the menu and the maps (a random tap may open another scene) the way home is taken.
  if (driver_.SceneName() != "MainMenu" && !InGame()) {
    Note("scene MainMenu (from " + driver_.SceneName() + ")");
    std::string error;
    driver_.Scene("MainMenu", &error);
    return;
  }
  // Weights are relative and need no fixed sum; here they add up to 89, so SaveAndLoad comes about
  // once in 30 steps.
  static const Choice kInGame[] = {
      {&EndurancePlayer::TapControl, 14},    {&EndurancePlayer::TapEmpty, 8},
      {&EndurancePlayer::DragSomething, 12}, {&EndurancePlayer::OpenContextMenu, 10},
      {&EndurancePlayer::SpawnEntry, 14},    {&EndurancePlayer::JointTool, 8},
      {&EndurancePlayer::TopBar, 6},         {&EndurancePlayer::PauseMenu, 2},
      {&EndurancePlayer::SaveAndLoad, 3},    {&EndurancePlayer::WaitAWhile, 10},
      {&EndurancePlayer::TypeText, 1},       {&EndurancePlayer::ChangeScene, 1},
  };
  // ChangeScene has 6 of 23 here against 1 of 89 in a map, so play soon leaves the menu and then
  // stays in a map for a while.
  static const Choice kInMenu[] = {
      {&EndurancePlayer::TapControl, 10},   {&EndurancePlayer::TapEmpty, 2},
      {&EndurancePlayer::DragSomething, 2}, {&EndurancePlayer::WaitAWhile, 2},
      {&EndurancePlayer::TypeText, 1},      {&EndurancePlayer::ChangeScene, 6},
  };
  const Choice* begin = InGame() ? std::begin(kInGame) : std::begin(kInMenu);
  const Choice* end = InGame() ? std::end(kInGame) : std::end(kInMenu);
  int total = 0;
  for (const Choice* c = begin; c != end; ++c) total += c->weight;
  // The pick walks down the table, less each weight passed: 20 in a map is past TapControl's 14,
  // leaving 6, which is below TapEmpty's 8, so TapEmpty runs.
  int pick = Uniform(0, total - 1);
  for (const Choice* c = begin; c != end; ++c) {
    if (pick < c->weight) return (this->*(c->action))();
    pick -= c->weight;
  }
}

bool EndurancePlayer::Check(std::string* problem) {
  // TakeLog empties the log, so a line is judged once; those after the first exception are dropped
  // with it.
  for (const std::string& line : driver_.TakeLog()) {
    if (options_.trace) fmt::print("  log {}\n", line);
    // A prefix test: the driver's sink puts the log type first, so a message that merely mentions
    // an exception passes.
    if (line.rfind("Exception ::", 0) == 0) {
      *problem = line;
      return false;
    }
  }
  for (const Ref<SceneObject>& root : World::Get().Roots())
    if (root && !FinitePositions(*root, problem)) return false;
  return true;
}

// What a player does when the world went wrong: clear it, and if that is not enough, go home.
void EndurancePlayer::Recover() {
  Note("recover: clear everything");
  if (InGame()) ClearButtons::ClearEverything();
  driver_.RunFrame();
  // Drops what the clear itself logged. The Check below then finds an empty log and can fail only
  // on positions.
  driver_.TakeLog();
  std::string problem;
  if (Check(&problem)) return;
  Note("recover: scene MainMenu");
  std::string error;
  driver_.Scene("MainMenu", &error);
  driver_.TakeLog();
}

// Call it before the action, while steps still has the number of the step being played. At least
// one line is kept even when history is 0 or negative.
void EndurancePlayer::Note(std::string action) {
  trail_.push_back(fmt::format("{}: {}", result_.steps, std::move(action)));
  if (options_.trace) fmt::print("{}\n", trail_.back());
  while (trail_.size() > size_t(std::max(1, options_.history))) trail_.pop_front();
  std::string trail = Trail() + "\n";
  // Copies at most 8191 bytes, so the last byte stays 0 and a longer trail is cut at its end,
  // where the newest actions are. strncpy fills the rest with zeros, so nothing of an older trail
  // shows.
  std::strncpy(crashTrail, trail.c_str(), kCrashTrailBytes - 1);
}

std::string EndurancePlayer::Trail() const {
  std::string out = fmt::format(
      "endurance seed {} step {} at {:.1f} simulated seconds in {}; the last actions:", options_.seed,
      result_.steps, simulated_, driver_.SceneName());
  for (const std::string& line : trail_) out += "\n  " + line;
  return out;
}

// ---------------------------------------------------------------- actions

void EndurancePlayer::TapControl() {
  std::vector<UiControl> controls = TappableControls();
  if (controls.empty()) return TapEmpty();
  // rect holds x, y, width and height. The point keeps a tenth of the size off the edges: x 100
  // and width 50 give 105 to 145.
  const UiControl& c = controls[Uniform(0, int(controls.size()) - 1)];
  // Anywhere on it: a slider or a colour area takes the point as its value.
  Vec2 at(c.rect.x + c.rect.z * Uniform(0.1f, 0.9f), c.rect.y + c.rect.w * Uniform(0.1f, 0.9f));
  Note(fmt::format("tap control \"{}\" ({}) at {:.0f},{:.0f}", c.name, c.label, at.x, at.y));
  TapAt(at);
}

void EndurancePlayer::TapEmpty() {
  // The point is not tested for being empty, so it may hit an object or a control.
  Vec2 at = RandomScreenPoint();
  Note(fmt::format("tap at {:.0f},{:.0f}", at.x, at.y));
  TapAt(at);
}

void EndurancePlayer::DragSomething() {
  Vec2 from;
  uint32_t id = 0;
  // Three times in four an object is tried; with none on screen the drag starts from a random
  // point.
  bool onObject = Uniform(0, 3) > 0 && RandomObjectScreen(&from, &id);
  if (!onObject) from = RandomScreenPoint();
  Vec2 to =
      Uniform(0, 2) == 0 ? RandomScreenPoint() : from + Vec2(Uniform(-300.f, 300.f), Uniform(-300.f, 300.f));
  int moves = Uniform(1, 12);
  Note(fmt::format("drag {} from {:.0f},{:.0f} to {:.0f},{:.0f} in {} moves",
                   onObject ? fmt::format("object {}", id) : "empty space", from.x, from.y, to.x, to.y,
                   moves));
  DragBetween(from, to, moves);
  if (Uniform(0, 3) == 0) Wait(Uniform(0.1f, 1.5f));
}

void EndurancePlayer::OpenContextMenu() {
  Vec2 at;
  uint32_t id = 0;
  // With no object on screen, one is spawned instead, which gives later steps something to tap.
  if (!RandomObjectScreen(&at, &id)) return SpawnEntry();
  Note(fmt::format("double tap object {} at {:.0f},{:.0f}", id, at.x, at.y));
  TapAt(at);
  Wait(kTapGapSeconds);
  TapAt(at);
  Wait(0.4f);  // the menu grows open
  if (Uniform(0, 4) > 0) TapControl();
}

void EndurancePlayer::SpawnEntry() {
  std::vector<CatalogueItem> items = driver_.Catalogue();
  if (items.empty()) return TapEmpty();
  const CatalogueItem& item = items[Uniform(0, int(items.size()) - 1)];
  const Camera* camera = Camera::Main();
  Vec2 at(0, 2);
  if (camera) at = Vec2(camera->ScreenToWorld(RandomScreenPoint()));
  Note(fmt::format("spawn \"{}\" ({}) at {:.2f},{:.2f}", item.name, item.page, at.x, at.y));
  uint32_t id = 0;
  std::string error;
  // A save whose file went (a clear of the saves folder by the file browser) spawns nothing: fine.
  if (driver_.Spawn(item.name, at, &id, &error)) result_.spawns++;
  if (item.page == "Saves") result_.loads++;
}

void EndurancePlayer::JointTool() {
  const char* tool = kJointTools[Uniform(0, int(std::size(kJointTools)) - 1)];
  Note(fmt::format("joint tool \"{}\"", tool));
  // Without the tool selected the drag would be an ordinary one, so the step ends here.
  if (!TapNamed(tool)) return;
  Vec2 from, to;
  uint32_t a = 0, b = 0;
  if (!RandomObjectScreen(&from, &a)) from = RandomScreenPoint();
  // An id left at 0 in the note below means that this end was a random point. Both ends may also
  // fall on the same object.
  if (Uniform(0, 3) == 0 || !RandomObjectScreen(&to, &b)) to = RandomScreenPoint();
  Note(fmt::format("joint drag from object {} to object {} ({:.0f},{:.0f} to {:.0f},{:.0f})", a, b, from.x,
                   from.y, to.x, to.y));
  DragBetween(from, to, Uniform(2, 8));
  // Half the time the tool stays selected, so the drags of later steps use it too.
  if (Uniform(0, 1) == 0) {
    Note("joint tool \"Grab\"");
    TapNamed("Grab");
  }
}

void EndurancePlayer::TopBar() {
  // Entries 0 to 4 of kTopBar are the bar's own buttons, and those from 5 on belong to the clear
  // panel. A button added to the bar must move both bounds.
  const char* name = kTopBar[Uniform(0, 4)];
  Note(fmt::format("top bar \"{}\"", name));
  if (!TapNamed(name)) return;
  if (std::string(name) == "Clear") {
    Wait(0.4f);
    const char* which = kTopBar[Uniform(5, int(std::size(kTopBar)) - 1)];
    // Once to arm the button, and mostly once more to confirm.
    Note(fmt::format("clear panel \"{}\"", which));
    if (TapNamed(which) && Uniform(0, 3) > 0 && TapNamed(which)) result_.clears++;
  }
}

void EndurancePlayer::PauseMenu() {
  Note("pause menu");
  if (!TapNamed("Pause menu button")) return;
  Wait(0.3f);
  for (int taps = Uniform(0, 3); taps > 0; --taps) TapControl();
  // The taps above may have left the map, hence the scene test before the menu is dismissed.
  if (InGame() && !TapNamed("Resume")) TapNamed("Pause menu button");
}

void EndurancePlayer::SaveAndLoad() {
  std::vector<WorldObject> objects = driver_.Objects();
  if (objects.empty()) return SpawnEntry();
  std::vector<uint32_t> ids;
  for (const WorldObject& o : objects)
    if (Uniform(0, 2) == 0) ids.push_back(o.root);
  // These are root ids: limbs of one human share a root, so it may be listed more than once.
  if (ids.empty()) ids.push_back(objects.front().root);
  std::string name = fmt::format("endurance {}", saveCounter_++ % 4);  // four files, written over
  Note(fmt::format("save {} objects as \"{}\"", ids.size(), name));
  int selected = 0;
  std::string error;
  if (!driver_.Select(ids, &selected, &error)) return;
  if (driver_.Save(name, &error)) result_.saves++;
  Wait(0.2f);
  // Back from the saves page, somewhere else on the screen.
  Vec2 at = Camera::Main() ? Vec2(Camera::Main()->ScreenToWorld(RandomScreenPoint())) : Vec2(0, 2);
  Note(fmt::format("load \"{}\" from the saves page at {:.2f},{:.2f}", name, at.x, at.y));
  uint32_t id = 0;
  // Tried even when the save was refused; a file of that name from an earlier round may then be
  // loaded.
  if (driver_.Spawn(name, at, &id, &error)) result_.loads++;
}

void EndurancePlayer::WaitAWhile() {
  float seconds = Uniform(0, 4) == 0 ? Uniform(2.f, 8.f) : Uniform(0.05f, 1.f);
  Note(fmt::format("wait {:.2f} s", seconds));
  Wait(seconds);
}

void EndurancePlayer::TypeText() {
  const char* text = kTexts[Uniform(0, int(std::size(kTexts)) - 1)];
  Note(fmt::format("type \"{}\"", text));
  driver_.Type(text);
}

void EndurancePlayer::ChangeScene() {
  // Counts attempts: the way into a map can still stop at a missing button.
  result_.sceneChanges++;
  if (InGame()) {
    Note("back to the main menu through the pause menu");
    if (TapNamed("Pause menu button")) {
      Wait(0.3f);
      TapNamed("Main menu");
      Wait(1.5f);
    }
    if (driver_.SceneName() != "MainMenu") {
      Note("scene MainMenu");
      std::string error;
      driver_.Scene("MainMenu", &error);
    }
    return;
  }
  EnterMap();
}

void EndurancePlayer::EnterMap() {
  // The list must not be empty, or the range given to Uniform would end below its start. A map's
  // key is also the name of its button.
  const std::vector<MapEntry>& maps = MapEntries();
  const std::string& key = maps[Uniform(0, int(maps.size()) - 1)].key;
  Note(fmt::format("main menu: Play, then map \"{}\"", key));
  TapNamed("Got it");  // a first-start tip or consent may stand in the way
  TapNamed("Accept");
  if (!TapNamed("Play")) return;
  Wait(1);
  if (!TapNamed(key)) return;
  Wait(1.5f);  // the curtain falls, then the map loads
}

void EndurancePlayer::ClearWorld() {
  Note(fmt::format("{} objects in the world: clear everything", driver_.Objects().size()));
  result_.clears++;
  if (TapNamed("Clear")) {
    Wait(0.4f);
    if (TapNamed("Clear everything") && TapNamed("Clear everything")) {
      Wait(0.2f);
      // What the clear left becomes the new baseline, but it rises by at most half of maxObjects.
      // From 40 with a limit of 250, 60 left gives 60, while 200 left gives 165.
      baseline_ = std::min(baseline_ + options_.maxObjects / 2, driver_.Objects().size());
      return;
    }
  }
  // The clear panel out of reach (a window over it): the same clear by hand.
  ClearButtons::ClearEverything();
  Wait(0.2f);
  baseline_ = std::min(baseline_ + options_.maxObjects / 2, driver_.Objects().size());
}

// ---------------------------------------------------------------- helpers

bool EndurancePlayer::TapNamed(const std::string& name) {
  // The first control with this exact name is tapped at its centre. True means that it was found,
  // not that the tap had an effect.
  for (const UiControl& c : driver_.Controls())
    if (c.name == name) {
      TapAt(Vec2(c.rect.x + c.rect.z / 2, c.rect.y + c.rect.w / 2));
      return true;
    }
  return false;
}

void EndurancePlayer::TapAt(Vec2 screen) {
  std::string error;
  // Touch runs a frame per call, so press and release fall in separate frames.
  driver_.Touch(0, "down", screen, &error);
  driver_.Touch(0, "up", screen, &error);
}

void EndurancePlayer::DragBetween(Vec2 from, Vec2 to, int moves) {
  std::string error;
  driver_.Touch(0, "down", from, &error);
  // The last move lands on the end point before the release: 4 moves stop at 0.25, 0.5, 0.75 and 1
  // of the way.
  for (int i = 1; i <= moves; ++i)
    driver_.Touch(0, "move", glm::mix(from, to, float(i) / float(moves)), &error);
  driver_.Touch(0, "up", to, &error);
}

void EndurancePlayer::Wait(float seconds) {
  std::string error;
  driver_.Wait(seconds, &error);
}

Vec2 EndurancePlayer::RandomScreenPoint() {
  // Assumes the driver was started with the default screen size, as RandomObjectScreen does.
  const DriverOptions defaults;
  return Vec2(Uniform(0.f, float(defaults.size.x)), Uniform(0.f, float(defaults.size.y)));
}

bool EndurancePlayer::RandomObjectScreen(Vec2* screen, uint32_t* id) {
  std::vector<WorldObject> objects = driver_.Objects();
  const DriverOptions defaults;
  std::erase_if(objects, [&](const WorldObject& o) {
    return o.screen.x < 0 || o.screen.y < 0 || o.screen.x > float(defaults.size.x) ||
           o.screen.y > float(defaults.size.y);
  });
  // On false the outputs are untouched, and callers put a random point in their place.
  if (objects.empty()) return false;
  const WorldObject& o = objects[Uniform(0, int(objects.size()) - 1)];
  *screen = o.screen;
  if (id) *id = o.id;
  return true;
}

std::vector<UiControl> EndurancePlayer::TappableControls() const {
  std::vector<UiControl> controls = driver_.Controls();
  std::erase_if(controls, [](const UiControl& c) { return Untouched(c.name); });
  return controls;
}

bool EndurancePlayer::InGame() const {
  return driver_.SceneName() == "Game";
}

// Both ends are included. The argument types choose between this and the float version, so 0 and
// 0.f draw differently.
int EndurancePlayer::Uniform(int from, int to) {
  return std::uniform_int_distribution<int>(from, to)(random_);
}

float EndurancePlayer::Uniform(float from, float to) {
  return std::uniform_real_distribution<float>(from, to)(random_);
}

}  // namespace kb
