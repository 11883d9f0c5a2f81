// The driver's requests that need no drawing: scenes, time, input, the log and the world.
// Those that draw (the window, the camera, shots) are in game_driver_view.cpp.
#include "lib/game_driver.h"

#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "content/scenes.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "lib/sandbox_scene.h"
#include "living/human_controller.h"
#include "living/wear.h"
#include "platform/input/input.h"
#include "platform/physics/body.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "platform/services/ad_service.h"
#include "platform/services/analytics_service.h"
#include "platform/services/volume_keys.h"
#include "platform/storage/paths.h"
#include "platform/storage/preferences.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout.h"
#include "shell/scenes_transition_variables.h"

namespace kb {

bool GameDriver::Start(const DriverOptions& options, std::string* error) {
  options_ = options;
  World& world = World::Get();
  // The scene that goes saves its settings: into its own data folder, not the next one.
  world.Reset(options.seed);
  if (!SetDataDir(options.dataDir.empty() ? DefaultDataDir() : options.dataDir, error)) return false;
  if (!logSink_)
    logSink_ = Log::AddSink([this](LogType type, std::string_view message) {
      log_.push_back(fmt::format("{} :: {}", LogTypeName(type), message));
    });
  // As a fresh process: no map chosen yet, the preferences of this data folder, the services not
  // started.
  ScenesTransitionVariables::mapName.clear();
  // What the game keeps across scene loads starts over too: clear weather, the default rope view.
  GlobalSetting::weatherID = 0;
  GlobalSetting::ropeViewMode = GlobalSetting::RopeViewMode::All;
  GlobalSetting::spawnedObjects = 0;
  GlobalSetting::saveName.clear();
  Preferences::Get().Reload();
  AnalyticsService::Get().Reset();
  AdService::Get().Reset();
  // Ads load and show on the simulated clock, as everything else here.
  AdService::Get().SetTimeSource([] { return World::Get().time.unscaledTime; });
  VolumeKeys::Get().Reset();
  Input::Get().Reset();
  Input::Get().SetScreenSize(options.size);
  RegisterScenes();
  RegisterDevelopmentScenes(world);
  // The window is hidden and off screen; it sets the screen size that cameras map points with.
  if (std::string windowError; !EnsureWindow(&windowError))
    Log::Warningf("No window: drawing requests will fail ({})", windowError);
  if (world.HasScene(options.startScene)) {
    world.LoadScene(options.startScene);
    RunFrame();
  }
  TakeStats();
  return true;
}

const std::string& GameDriver::SceneName() const {
  return World::Get().SceneName();
}

void GameDriver::RunFrame() {
  auto start = std::chrono::steady_clock::now();
  const uint64_t loads = World::Get().SceneLoadCount();
  World::Get().Frame(kFrameSeconds);
  // A scene that a button loaded is built at the frame's end, after its layout pass: lay it out now,
  // or the controls listed before the next frame would stand where the layout has not put them.
  if (World::Get().SceneLoadCount() != loads) LayOut();
  frameMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void GameDriver::LayOut() {
  for (Canvas* canvas : Canvas::All()) {
    if (&canvas->RootCanvas() != canvas || !canvas->IsActiveAndEnabled()) continue;
    canvas->FitToScreen();
    LayoutTree(canvas->Object());
  }
}

bool GameDriver::Scene(const std::string& name, std::string* error) {
  if (!World::Get().HasScene(name)) {
    *error = fmt::format("no scene named \"{}\"", name);
    return false;
  }
  World::Get().LoadScene(name);
  RunFrame();
  return true;
}

bool GameDriver::Wait(float seconds, std::string* error) {
  if (!std::isfinite(seconds) || seconds < 0 || seconds > kMaxWaitSeconds) {
    *error = fmt::format("seconds must be from 0 to {}", kMaxWaitSeconds);
    return false;
  }
  int frames = std::max(1, static_cast<int>(std::lround(seconds / kFrameSeconds)));
  for (int i = 0; i < frames; i++) RunFrame();
  return true;
}

bool GameDriver::Touch(int finger, const std::string& phase, Vec2 at, std::string* error) {
  Input::Injected injected;
  if (phase == "down") {
    injected = Input::Injected::Down;
  } else if (phase == "move") {
    injected = Input::Injected::Move;
  } else if (phase == "up") {
    injected = Input::Injected::Up;
  } else {
    *error = fmt::format("phase must be \"down\", \"move\" or \"up\", not \"{}\"", phase);
    return false;
  }
  if (finger < 0 || finger > Input::kMaxFingerId) {
    *error = fmt::format("finger must be from 0 to {}", Input::kMaxFingerId);
    return false;
  }
  if (!IsFinite(at)) {
    *error = "at must be finite";
    return false;
  }
  Input::Get().InjectTouch(finger, injected, at);
  RunFrame();
  return true;
}

// A newline is the Enter key: each line's text goes in one frame and its Enter in the next, so that a
// text field sees them in the order typed.
void GameDriver::Type(const std::string& text) {
  size_t begin = 0;
  while (true) {
    size_t newline = text.find('\n', begin);
    std::string line = text.substr(begin, newline == std::string::npos ? std::string::npos : newline - begin);
    if (!line.empty()) {
      Input::Get().InjectText(line);
      RunFrame();
    }
    if (newline == std::string::npos) break;
    Input::Get().InjectKey(Key::Enter, true);
    Input::Get().InjectKey(Key::Enter, false);
    RunFrame();
    begin = newline + 1;
  }
  if (text.empty()) RunFrame();
}

bool GameDriver::Key(const std::string& name, std::string* error) {
  kb::Key key;
  if (!ParseKeyName(name, &key)) {
    *error = fmt::format("no key named \"{}\"", name);
    return false;
  }
  Input::Get().InjectKey(key, true);
  Input::Get().InjectKey(key, false);
  RunFrame();
  return true;
}

std::vector<std::string> GameDriver::TakeLog() {
  return std::exchange(log_, {});
}

DriverStats GameDriver::TakeStats() {
  DriverStats stats;
  stats.sceneObjects = World::Get().LiveObjectCount();
  double physics = World::Get().time.physicsWallSeconds;
  stats.solverMs = (physics - physicsSecondsMark_) * 1000;
  stats.totalMs = frameMs_;
  physicsSecondsMark_ = physics;
  frameMs_ = 0;
  return stats;
}

// Every active root object with a body.
std::vector<WorldObject> GameDriver::Objects() const {
  std::vector<WorldObject> objects;
  std::vector<Ref<SceneObject>> listed;
  for (const Ref<SceneObject>& ref : World::Get().Roots()) {
    const SceneObject* o = ref.Get();
    if (!o || !o->ActiveInHierarchy() || o->IsDormant()) continue;
    if (o->Get<Body>()) {
      listed.push_back(ref);
      continue;
    }
    // A human's root has no body of its own: its limbs stand for it. So do a clothing set's pieces.
    std::vector<HumanController*> limbs = o->GetAllInChildren<HumanController>();
    for (HumanController* limb : limbs)
      if (limb->Get<Body>()) listed.push_back(limb->ObjectRef());
    if (o->Get<WearRoot>())
      for (const Ref<SceneObject>& child : o->Children())
        if (child && child->Get<Body>()) listed.push_back(child);
  }
  for (const Ref<SceneObject>& ref : listed) {
    const SceneObject* o = ref.Get();
    const Body* body = o->Get<Body>();
    WorldObject w;
    w.id = ref.GetHandle().index;
    w.root = ref->Root().Self().GetHandle().index;
    w.name = o->name;
    w.at = Vec2(o->Position());
    w.angle = o->Angle();
    w.velocity = body->Velocity();
    w.mass = body->Mass();
    if (const Properties* p = o->Get<Properties>()) {
      w.temperature = p->temperature;
      w.onFire = p->isOnFire;
      w.frozen = p->freezed;
      w.joints = static_cast<int>(p->constraints.size());
    }
    if (const HumanController* limb = o->Get<HumanController>()) {
      w.limb = true;
      w.health = limb->health;
      w.blood = limb->blood;
      w.boneBroken = limb->isBoneBreak;
      w.attached = limb->rootIndex == 0;
    }
    ToScreen(w.at, &w.screen);
    objects.push_back(std::move(w));
  }
  return objects;
}

bool GameDriver::Send(uint32_t id, const std::string& message, std::optional<float> number, int* receivers,
                      std::string* error) {
  // Roots, and below them the limbs that the world listing names.
  std::vector<Ref<SceneObject>> open(World::Get().Roots().begin(), World::Get().Roots().end());
  while (!open.empty()) {
    Ref<SceneObject> ref = open.back();
    open.pop_back();
    SceneObject* o = ref.Get();
    if (!o || o->IsDormant()) continue;
    if (ref.GetHandle().index != id) {
      for (const Ref<SceneObject>& child : o->Children()) open.push_back(child);
      continue;
    }
    *receivers = number ? o->Send(message, *number) : o->Send(message);
    RunFrame();
    return true;
  }
  *error = fmt::format("no object {}", id);
  return false;
}

}  // namespace kb
