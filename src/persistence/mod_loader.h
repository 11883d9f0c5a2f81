// ModLoader: on the game scene. Before the first frame it lists the mods folder; it then checks
// one file per frame and loads the new ones, one file per frame (an old-format file takes six),
// each into a dormant copy of the base template of its kind that lives until the program ends,
// and registers the copy in SpawnButtonsList::modedObjects and in the spawn menu on show. While it
// works a loading panel shows the file's name, its icon and the last two progress lines. A broken
// file is reported by a rising message and a log warning, both "<file> is corrupted! <reason>",
// and the analytics event "CorruptedMod"; loading goes on with the next file.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "persistence/mod_file.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"

namespace kb {

struct DecodedPart;
class Image;
class LogMessage;
class Properties;
class Text;

class ModLoader : public Component {
 public:
  using CorruptedDelegate = Event<float>;  // the new message's height, canvas units

  static constexpr const char* kCopiesHolderName = "Loaded Mods";
  static constexpr size_t kProgressLines = 2;
  static constexpr int kFloatLayer = 8;        // floating misc and firearm mods
  static constexpr int kLivingFloatLayer = 6;  // floating limbs
  static constexpr int kDefaultLayer = 0;
  static constexpr int kFirearmPictureChild = 2;  // the firearm template's child with its picture
  static constexpr float kIconPixelsPerUnit = 100;
  static constexpr int kMaxBulletsPerShot = 100;
  static constexpr size_t kMaxEyePixels = 4096;
  static constexpr float kMessagePadding = 48;  // canvas units around a message's text

  // ---- set by the scene ----
  CorruptedDelegate OnCorruptedDelegate;
  Ref<Text> logText;                         // the name of the file being loaded
  Template logMessage;                       // one corrupted-file message (a LogMessage and a label)
  Ref<SceneObject> logMessagePosition;       // where a new message appears
  std::vector<Template> muzzleFlashEffects;  // in the order of the builder's list
  std::vector<Template> shellEffects;
  Ref<SceneObject> logsContainer;  // parent of the progress lines
  Ref<SceneObject> logsMenu;       // the loading panel, with a UISmoothSlide
  Template log;                    // one progress line: the first label among its children
  Template defaultObject;          // misc mods and every old-format mod
  Template defaultLivingObject;
  Template defaultFirearmObject;
  Ref<Image> icon;  // the icon of the file being loaded

  // ---- state ----
  std::vector<std::string> fileNames;  // the files to load, names with extension
  std::deque<Ref<SceneObject>> logs;   // progress lines on show, oldest first
  int loadIndex = -1;                  // the file being loaded; -1 while idle

  void OnStart() override;

  // Lists `path` (empty: the mods folder) and checks its files one per frame. Without a mods
  // folder there is nothing to load, and the panel hides.
  void GetList(const std::string& path);
  Routine GetListInfo(std::vector<std::string> files, std::string path);
  // Loads the files from `index` on, one per frame, then slides the panel away and holds it.
  Routine LoadMods(int index);
  // Reports a broken file and destroys what was built of it.
  void OnCorruptedFile(const std::string& fileName, const std::string& errorMessage,
                       Ref<SceneObject> brokenObject);
  // Adds a progress line, keeping the newest two.
  void Log(const std::string& text);

  // Fills `copy`, an instance of the base template of the mod's kind, from a current-format record,
  // every part checked before anything is touched; effects are found by index in the two lists.
  // The builder reopens stored mods through it too, so a mod reopens as the game loads it.
  static Status BuildCurrent(SceneObject& copy, const ModObjectN& mod, const std::vector<Template>& muzzles,
                             const std::vector<Template>& shells);

  // One part of `copy` from a checked record: picture, grab point, glow, burn, float and colliders.
  static Status FillPart(SceneObject& copy, Properties& properties, const ModPart& part, DecodedPart& decoded,
                         ModType kind);

  // The process-wide dormant root under which every loaded copy lives.
  static Ref<SceneObject> CopiesHolder();

 private:
  std::string folder_;  // the folder being loaded, with the listing's path

  // Centres a new message on logMessagePosition, wide enough for its text.
  void Place(LogMessage& message) const;

  void LoadCurrent(const std::string& file, const ModObjectN& mod);
  Routine LoadOld(std::string file, ModObject mod, int index);
  Ref<SceneObject> MakeCopy(const Template& base, const std::string& file, const std::string& uniqueId);
  Status ShowIcon(const std::vector<uint8_t>& png, Sprite* sprite);
  static Status FillFirearm(SceneObject& copy, const ModFirearmData& data,
                            const std::vector<Template>& muzzles, const std::vector<Template>& shells);
  static Status FillLiving(SceneObject& copy, const ModObjectN& mod);
  // The page check and registration; false (reported) when no page has the mod's type.
  bool Register(const std::string& file, const std::string& uniqueId, const std::string& type,
                const std::string& category, const std::string& customCategory, Ref<SceneObject> copy,
                const Sprite& iconSprite);
};

}  // namespace kb
