// Loading a save of 200 objects against making the same 200 objects from their templates.
#include <filesystem>
#include <string>
#include <vector>

#include "bench.h"
#include "content/catalogue.h"
#include "content/game/game_scene.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "interaction/spawn/spawn_containers.h"
#include "persistence/save_file.h"
#include "persistence/save_system.h"
#include "platform/scene/world.h"
#include "platform/storage/paths.h"

namespace kb {
namespace {

// Saves one set of objects from a freshly loaded game scene, then compares two timed loops, one
// that instantiates the set from catalogue entries and one that loads the file back. Tearing down
// through DestroyAll, with its one frame, is timed in both loops, so the ratio covers making and
// destroying together. The data folder is a temporary one, removed at the end.
constexpr int kObjects = 200;
constexpr int kColumns = 20;
constexpr float kSpacing = 1.5f;  // world units between objects
constexpr float kFrame = 1.0f / 60;
// Props of several kinds, so the save holds the mix a contraption has.
constexpr const char* kKinds[] = {"Crate", "Plank", "Barrel", "Brick", "Ball"};

// Fills rows of 20 starting at (10, 2): object 45 is column 5, row 2, at (17.5, 5). The row relies
// on integer division.
Vec3 Place(int i) {
  return Vec3(10 + (i % kColumns) * kSpacing, 2 + (i / kColumns) * kSpacing, 0);
}

std::vector<Ref<SceneObject>> MakeAll() {
  std::vector<Ref<SceneObject>> made;
  for (int i = 0; i < kObjects; i++) {
    const char* kind = kKinds[i % std::size(kKinds)];
    Ref<SceneObject> o = World::Get().Instantiate(FindCatalogueEntry(kind)->get(), Place(i));
    // Needs GlobalSetting::saveSystem, so the game scene has to be loaded first.
    if (auto* p = o->Get<Properties>())
      p->objectId = GlobalSetting::saveSystem->IndexOf(FindCatalogueEntry(kind)->get().RootRef());
    made.push_back(o);
  }
  return made;
}

void DestroyAll(std::vector<Ref<SceneObject>>& objects) {
  for (const Ref<SceneObject>& o : objects)
    if (o) World::Get().Destroy(o);
  objects.clear();
  World::Get().Frame(kFrame);
}

std::vector<bench::Figure> SavesSuite() {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "knockabout-bench-saves";
  // Clears what an interrupted run may have left behind.
  std::filesystem::remove_all(dir);
  std::string error;
  SetDataDir(dir, &error);
  World& world = World::Get();
  world.Reset(7);
  RegisterGameScene(world, "Game");
  world.LoadScene("Game");
  world.Frame(kFrame);
  SaveSystem& saves = *GlobalSetting::saveSystem;

  std::vector<Ref<SceneObject>> objects = MakeAll();
  // Save gets its own list, so whatever it does to it, objects still names everything DestroyAll
  // must remove.
  std::vector<Ref<SceneObject>> selection = objects;
  saves.Save("bench", kSaveVersion, selection);
  DestroyAll(objects);

  const double fromTemplates = bench::BestSeconds([&] {
    objects = MakeAll();
    DestroyAll(objects);
  });
  const double fromSave = bench::BestSeconds([&] {
    Ref<SceneObject> box = saves.Load("bench.vepsave", false, Vec3(0), false, false);
    if (!box) return;
    // Collects the loaded objects while the box still holds them, before SelfDestroy is called on
    // it.
    objects.assign(box->Children().begin(), box->Children().end());
    box->Get<SelfDestroyOnEnable>()->SelfDestroy();
    DestroyAll(objects);
  });
  world.Reset();
  std::filesystem::remove_all(dir);
  return {{"load a save of 200 objects / make them from templates", fromSave / fromTemplates, 2, "x"}};
}

int registered = bench::Register("saves", SavesSuite);

}  // namespace
}  // namespace kb
