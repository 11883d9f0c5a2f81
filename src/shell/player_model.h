// PlayerModel: the theme memory, one instance for the whole process. Entry i of the list is the
// theme index (into LevelAsset::availableBackgrounds) of the map whose LevelNameType value is i.
// It is kept in the preference "levelsBG" as {"list":[...]}, read once per process and written at
// start and at every theme change.
#pragma once

#include "platform/scene/component.h"
#include "shell/serializable_list.h"

namespace kb {

class PlayerModel : public Component {
 public:
  static constexpr const char* kPreferenceKey = "levelsBG";
  static constexpr int kFirstStartEntries = 25;  // room for maps yet to come

  SerializableList<int> levelsBackgrouds;

  // The living instance, or nullptr before the first one is created.
  static PlayerModel* Instance() { return _instance.Get(); }

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  // Reads "levelsBG"; a missing or unreadable value gives kFirstStartEntries zeros (with a
  // warning when unreadable), so a broken preference never hides the maps' themes.
  void LoadPrefs();
  // Writes "levelsBG" and flushes the preferences to storage at once.
  void SavePrefs();
  // The stored theme of the map, or 0 when the list has no entry for it (also a negative index).
  int ReturnBgIndexForMapIndex(int mapIndex) const;
  // Stores `bgIndex` for the map when the list has an entry for it; saves when asked, either way.
  void SetMapBGIndex(int mapIndex, int bgIndex, bool savePrefs);

 private:
  static inline Ref<PlayerModel> _instance;
};

// The theme memory, created and kept across scenes the first time a scene asks for it.
PlayerModel& EnsurePlayerModel();

}  // namespace kb
