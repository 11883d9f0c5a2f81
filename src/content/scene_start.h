// SceneStart: builds a scene so that the settings hub is created before everything else, then its
// settings, then the rest in the order they were made.
//
// Components run OnCreate as soon as they join an active object, and the hub's statics must be
// filled before any other OnCreate reads them; yet the hub's fields name objects of the scene. So
// the scene is built under an inactive staging root: everything exists, nothing has been created.
// Finish() fills the hub's twins, moves the hub's object out first (its OnCreate copies the
// statics), then each other object in building order. Objects keep their own active flags.
//
//   SceneStart scene(world);
//   Ref<SceneObject> camera = scene.Create("Main Camera");
//   ...
//   scene.hub().mainCameraPublic = camera->Get<Camera>();
//   scene.Finish();
#pragma once

#include <string>
#include <vector>

#include "core/global_setting.h"
#include "core/settings_data.h"
#include "platform/scene/world.h"

namespace kb {

class SceneStart {
 public:
  explicit SceneStart(World& world);
  SceneStart(const SceneStart&) = delete;
  SceneStart& operator=(const SceneStart&) = delete;
  ~SceneStart();  // finishes if Finish was not called

  GlobalSetting& hub() const { return *hub_; }
  SettingsData& settings() const { return *settings_; }

  // A new root object of the scene, staged until Finish.
  Ref<SceneObject> Create(std::string name);
  // A clone of a template as a root object of the scene, staged until Finish.
  Ref<SceneObject> Instantiate(const Template& t, Vec3 position, Quat rotation = Quat(1, 0, 0, 0));

  // Creates the hub, then the settings, then the rest. Called once; later calls do nothing.
  void Finish();

 private:
  World& world_;
  Ref<SceneObject> staging_;
  Ref<SceneObject> hubObject_;
  Ref<GlobalSetting> hub_;
  Ref<SettingsData> settings_;
  std::vector<Ref<SceneObject>> order_;
};

}  // namespace kb
