/*
 * Turns a press on a spawn button into an object in the world. The finger's screen point becomes a
 * world point, and SpawnAt then either copies the template or loads the button's save file, and
 * runs the shared steps on the result: tip, ad count, mirroring, collider fit, identity, undo
 * entry. A save that cannot be loaded ends the spawn before any of these steps. The ad count and
 * the tutorial flags are shared by all spawners through GlobalSetting, while lastObject belongs to
 * one button. Deleting a save also passes through here, first as a question and then as the
 * removal of file and menu entry.
 */
#include "interaction/spawn/spawner.h"

#include <algorithm>
#include <filesystem>

#include "core/global_setting.h"
#include "core/properties.h"
#include "core/settings_data.h"
#include "core/ui/messages.h"
#include "core/ui/open_confirmation.h"
#include "interaction/spawn/spawn_buttons_list.h"
#include "interaction/spawn/spawn_containers.h"
#include "interaction/spawn/spawn_menu_sorting.h"
#include "interaction/undo_behaviour.h"
#include "persistence/save_data.h"
#include "persistence/save_file.h"
#include "persistence/save_system.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/log.h"
#include "platform/storage/file.h"
#include "platform/storage/paths.h"
#include "shell/ads_manager.h"
#include "shell/statistic_manager_controller.h"

namespace kb {

namespace {

// The pointer's last known screen point: the first touch while one is down (or just lifted).
Vec2 PointerPixels() {
  // Static, so that a call made after the finger has lifted still returns the last touch read
  // here; (0, 0) until there has been one.
  static Vec2 last{0};
  const Input& input = Input::Get();
  if (input.TouchCount() > 0) last = input.GetTouch(0).position;
  return last;
}

// What the player reads when a save button has nothing to spawn.
constexpr const char* kNothingCopiedText = "Nothing copied yet: choose Copy in an object's menu first";
constexpr const char* kSaveGoneText = "This save is no longer there";
constexpr const char* kSaveBrokenText = "This save cannot be read";

// Without a logger in the scene the text still reaches the log.
void Tell(const std::string& text) {
  Log::Info(text);
  if (GlobalSetting::logger) GlobalSetting::logger->Log(text);
}

// Compares from the last dot onwards, dot included, so only the final extension of a name with
// several dots counts.
bool HasSaveExtension(const std::string& path) {
  size_t dot = path.rfind('.');
  return dot != std::string::npos && path.compare(dot, std::string::npos, kSaveExtension) == 0;
}

// Fits the colliders of every active object component in `root` to its sprites.
void ResizeAll(SceneObject& root) {
  for (Properties* p : root.GetAllInChildren<Properties>()) p->ResizeColliders();
}

// The identity is the template's index in the save system, or -1 when there is no save system.
// Properties takes precedence; SaveData is written only on an object without it.
void SetIdentity(SceneObject& object, const Ref<SceneObject>& templateRoot) {
  int id = GlobalSetting::saveSystem ? GlobalSetting::saveSystem->IndexOf(templateRoot) : -1;
  if (auto* p = object.Get<Properties>())
    p->objectId = id;
  else if (auto* data = object.Get<SaveData>())
    data->objectId = id;
}

}  // namespace

// The error_code overload makes a failed query, such as an unreadable folder, come back as false
// instead of throwing.
bool SaveFileExists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(JoinPath(SavesFolder(), path), error);
}

// Falls back to the main camera when the global one is unset, and to the world origin when there
// is no camera at all.
Vec3 SpawnFingerPoint() {
  Camera* camera = GlobalSetting::mainCamera ? GlobalSetting::mainCamera.Get() : Camera::Main();
  if (!camera) return Vec3(0);
  Vec3 world = camera->ScreenToWorld(PointerPixels());
  return Vec3(world.x, world.y, 0);
}

void Spawner::OnStart() {
  mainCamera = GlobalSetting::mainCamera;
}

bool Spawner::IsMirrored() const {
  const SceneObject* parent = Object().ParentPtr();
  return parent && parent->WorldScale().x < 0;
}

void Spawner::Spawn() {
  SpawnAt(SpawnFingerPoint());
}

void Spawner::SpawnAt(Vec3 point) {
  point.z = 0;
  // Empty for a save that has no loaded container at the moment. An empty reference on a template
  // button, whose path is "", ends the call silently.
  if (!spawnObject) {
    if (path.empty() || !GlobalSetting::saveSystem) return;
    // Checked before loading, so that a missing file and an unreadable one give the player
    // different messages.
    if (!SaveFileExists(path)) {
      Tell(path == kCopySaveFile ? kNothingCopiedText : kSaveGoneText);
      return;
    }
    spawnObject = GlobalSetting::saveSystem->Load(path, false, point, IsMirrored(), false);
    if (!spawnObject) {  // the file does not parse: nothing is made, nothing counted
      Tell(kSaveBrokenText);
      return;
    }
  }
  // Must follow the load, because the weapon tip depends on the tag of spawnObject.
  ShowTutorial();
  // With kSpawnsPerAd at 3, the counter runs 1, 2, 3; the third spawn asks for the ad and the
  // count restarts at 0, even when no ads manager was found.
  if (++GlobalSetting::spawnedObjects >= kSpawnsPerAd) {
    if (GlobalSetting::mainCamera)
      if (auto* ads = GlobalSetting::mainCamera->Object().Get<AdsManager>()) ads->ShowAd();
    GlobalSetting::spawnedObjects = 0;
  }
  World& world = World::Get();
  // A template stays untouched and a copy is placed, whereas a loaded save is itself the object to
  // place.
  if (path.empty()) {
    lastObject = world.Instantiate(*spawnObject, {}, point, Quat(1, 0, 0, 0));
  } else {
    lastObject = spawnObject;
    lastObject->SetPosition(point);
  }
  if (IsMirrored()) lastObject->SetLocalScale(Vec3(-1, 1, 1));
  if (!lastObject->ActiveInHierarchy()) lastObject->SetActive(true);
  if (spawnObject && StatisticManagerController::_instance)
    StatisticManagerController::_instance->sendEventWithParam("ObjectSpawned", spawnObject->name);

  if (lastObject->name != SpawnMenuSorting::kCopyContainerClone) {
    ResizeAll(*lastObject);
  } else if (lastObject->ChildCount() > 0) {
    SceneObject& holder = lastObject->Child(0);
    // The holder is switched on for the moment because the search below returns active components
    // only; it is switched off again once the colliders are fitted.
    holder.SetActive(true);
    for (Properties* p : holder.GetAllInChildren<Properties>()) {
      p->SetOriginalColliderSize();
      p->ResizeColliders();
    }
    holder.SetActive(false);
  }
  SetIdentity(*lastObject, spawnObject);

  UndoBehaviour* undo = GlobalSetting::undoBehaviour.Get();
  if (!path.empty()) {
    std::vector<Ref<SceneObject>> loaded;
    // The objects are listed before the container destroys itself below, and they form a single
    // group, so one undo removes the whole save.
    for (Properties* p : lastObject->GetAllInChildren<Properties>()) loaded.push_back(p->ObjectRef());
    if (undo) undo->AddElement(std::move(loaded));
    if (auto* container = lastObject->Get<SelfDestroyOnEnable>()) container->SelfDestroy();
  } else if (undo) {
    undo->AddElement(lastObject);
  }
}

// Shows at most one tip per spawn, in a fixed order. With no flag set, a first weapon brings the
// weapon tip and the next two spawns the rotation and context tips; a first object of another kind
// starts with rotation.
void Spawner::ShowTutorial() {
  SettingsData* settings = GlobalSetting::settings.Get();
  if (!settings) return;
  const Template* tip = nullptr;
  if (!settings->weaponTutorial && spawnObject && spawnObject->tag == Tag("Weapon")) {
    tip = &GlobalSetting::weaponTutorial;
    settings->weaponTutorial = true;
  } else if (!settings->rotationTutorial) {
    tip = &GlobalSetting::rotationTutorial;
    settings->rotationTutorial = true;
  } else if (!settings->contextTutorial) {
    tip = &GlobalSetting::contextTutorial;
    settings->contextTutorial = true;
  } else if (!settings->selectTutorial) {
    tip = &GlobalSetting::selectTutorial;
    settings->selectTutorial = true;
  }
  if (!tip) return;
  Camera* camera = mainCamera ? mainCamera.Get() : GlobalSetting::mainCamera.Get();
  // The tip hangs under the camera's first child. Its flag is already set, so a tip that cannot be
  // shown here is not tried again.
  if (*tip && camera && camera->Object().ChildCount() > 0)
    World::Get().Instantiate(tip->Root(), camera->Object().Child(0).Self());
  settings->SaveVolume();
}

void Spawner::DeleteSaveConfirmation() {
  if (path.empty() || path == kCopySaveFile || !HasSaveExtension(path)) return;
  if (openConfirmation) openConfirmation->Open();
}

void Spawner::DeleteSave() {
  if (path.empty() || !HasSaveExtension(path)) return;
  Log::Info(path);
  // A failed removal is only logged; the menu is updated either way.
  if (Status removed = RemoveFile(JoinPath(SavesFolder(), path)); !removed)
    Log::Warningf("Cannot delete the save {}: {}", path, removed.ErrorMessage());
  // The entry goes first, so that UpdateSaves works from a list without it.
  if (Category* saves = SpawnButtonsList::SavesCategory()) {
    auto entry = std::find_if(saves->buttons.begin(), saves->buttons.end(),
                              [&](const std::shared_ptr<SpawnButton>& b) { return b->path == path; });
    if (entry != saves->buttons.end()) saves->buttons.erase(entry);
  }
  if (GlobalSetting::spawnMenu) GlobalSetting::spawnMenu->UpdateSaves();
}

}  // namespace kb
