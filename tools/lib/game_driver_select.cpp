// The driver's selection and save requests: the same roads as the selection box and the context
// menu's Save.
#include <fmt/format.h>

#include "core/global_setting.h"
#include "interaction/camera_movement_for_phone.h"
#include "interaction/context_menu/save_selection.h"
#include "lib/game_driver.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"

namespace kb {

namespace {

CameraMovementForPhone* Controller() {
  return GlobalSetting::mainCamera ? GlobalSetting::mainCamera->Object().Get<CameraMovementForPhone>()
                                   : nullptr;
}

// The live object whose handle index is `id`, searched from the roots down.
Ref<SceneObject> FindObject(uint32_t id) {
  std::vector<Ref<SceneObject>> open(World::Get().Roots().begin(), World::Get().Roots().end());
  while (!open.empty()) {
    Ref<SceneObject> ref = open.back();
    open.pop_back();
    if (!ref || ref->IsDormant()) continue;
    if (ref.GetHandle().index == id) return ref;
    for (const Ref<SceneObject>& child : ref->Children()) open.push_back(child);
  }
  return {};
}

}  // namespace

bool GameDriver::Select(const std::vector<uint32_t>& ids, int* selected, std::string* error) {
  CameraMovementForPhone* controller = Controller();
  if (!controller) {
    *error = "this scene has no touch controller";
    return false;
  }
  controller->CleanSelected();
  controller->selectedObjects.clear();
  for (uint32_t id : ids) {
    Ref<SceneObject> object = FindObject(id);
    if (!object) {
      *error = fmt::format("no object {}", id);
      return false;
    }
    controller->selectedObjects.push_back(object);
  }
  // The look a selection box leaves: each selected sprite at the selection's opacity.
  for (const Ref<SceneObject>& object : controller->selectedObjects)
    for (SpriteRenderer* sprite : object->GetAllInChildren<SpriteRenderer>(true))
      if (sprite->color.a != 0) sprite->color.a = CameraMovementForPhone::kSelectedAlpha;
  *selected = static_cast<int>(controller->selectedObjects.size());
  RunFrame();
  return true;
}

bool GameDriver::Save(const std::string& name, std::string* error) {
  Status saved = SaveSelection({}, name);
  if (!saved) {
    *error = saved.ErrorMessage();
    return false;
  }
  RunFrame();
  return true;
}

}  // namespace kb
