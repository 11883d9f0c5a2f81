#include "content/saves/save_camera.h"

#include "content/scene_start.h"
#include "core/global_setting.h"
#include "platform/render/camera.h"

namespace kb {

namespace {

// World units: well beyond the edge of any map, so nothing of the map shares the icon.
constexpr Vec3 kSaveCameraPlace{-20000, -20000, -10};

}  // namespace

void AddSaveCamera(SceneStart& scene) {
  Ref<SceneObject> holder = scene.Create("Save camera");
  holder->SetPosition(kSaveCameraPlace);
  Camera& camera = holder->Add<Camera>();
  camera.backgroundColor = Color(0, 0, 0, 0);
  // Off: the frame never draws it; a save draws it once, on demand.
  camera.SetEnabled(false);
  scene.hub().saveCameraPublic = camera;
}

}  // namespace kb
