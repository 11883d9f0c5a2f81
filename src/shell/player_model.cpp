/*
 * Registers the first instance as the shared one, loads the list at its start and writes it
 * straight back. Theme lookups and changes then work on the list in memory, and storage is touched
 * again only when a save is asked for.
 */
#include "shell/player_model.h"

#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "platform/storage/preferences.h"
#include "platform/storage/record_json.h"

namespace kb {

void PlayerModel::OnCreate() {
  if (_instance && _instance.Get() != this) {
    World::Get().Destroy(Object().Self());
    return;
  }
  _instance = this;
  World::Get().KeepAcrossScenes(Object());
}

void PlayerModel::OnStart() {
  // A copy turned away by OnCreate must neither read nor write the preference.
  if (_instance.Get() != this) return;
  LoadPrefs();
  // Puts the default list into storage on a first start, and replaces an unreadable value.
  SavePrefs();
}

void PlayerModel::OnDestroy() {
  // A rejected copy also comes through here, and must not clear the registration of the living
  // instance.
  if (_instance.Get() == this) _instance = {};
}

void PlayerModel::LoadPrefs() {
  levelsBackgrouds.list.clear();
  Preferences& prefs = Preferences::Get();
  if (prefs.HasKey(kPreferenceKey)) {
    // Read into a separate list, so that a value failing halfway leaves nothing behind in the live
    // one.
    SerializableList<int> stored;
    const Status status = ReadJson(prefs.GetString(kPreferenceKey), stored);
    if (status) {
      levelsBackgrouds = std::move(stored);
      return;
    }
    Log::Warningf("The remembered map themes are unreadable ({}): every map starts on its first theme",
                  status.ErrorMessage());
  }
  levelsBackgrouds.list.assign(kFirstStartEntries, 0);
}

void PlayerModel::SavePrefs() {
  Preferences& prefs = Preferences::Get();
  prefs.SetString(kPreferenceKey, ToJson(levelsBackgrouds));
  if (Status saved = prefs.Save(); !saved)
    Log::Warningf("The map themes could not be remembered: {}", saved.ErrorMessage());
}

int PlayerModel::ReturnBgIndexForMapIndex(int mapIndex) const {
  const auto& list = levelsBackgrouds.list;
  if (mapIndex < 0 || size_t(mapIndex) >= list.size()) return 0;
  return list[size_t(mapIndex)];
}

void PlayerModel::SetMapBGIndex(int mapIndex, int bgIndex, bool savePrefs) {
  auto& list = levelsBackgrouds.list;
  // The list does not grow here: with 25 entries, index 24 is stored and index 25 is dropped.
  if (mapIndex >= 0 && size_t(mapIndex) < list.size()) list[size_t(mapIndex)] = bgIndex;
  if (savePrefs) SavePrefs();
}

PlayerModel& EnsurePlayerModel() {
  if (PlayerModel* model = PlayerModel::Instance()) return *model;
  Ref<SceneObject> holder = World::Get().Create("Player Model");
  return holder->Add<PlayerModel>();
}

}  // namespace kb
