// libFuzzer target for the save loader: any bytes, read as a save file of the real game scene's
// catalogue, must load or be refused without a crash, a leak or an engine exception, and a refused
// file must leave no object behind.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "content/game/game_scene.h"
#include "core/global_setting.h"
#include "interaction/spawn/spawn_containers.h"
#include "persistence/save_system.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "platform/storage/paths.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kSettleFrames = 2;  // the delayed joints come one physics step after the load

size_t LiveObjects() {
  size_t count = 0;
  std::vector<kb::Ref<kb::SceneObject>> open(kb::World::Get().Roots().begin(),
                                             kb::World::Get().Roots().end());
  while (!open.empty()) {
    kb::Ref<kb::SceneObject> o = open.back();
    open.pop_back();
    if (!o) continue;
    count++;
    for (const auto& child : o->Children()) open.push_back(child);
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string folder = (std::filesystem::temp_directory_path() / "knockabout-fuzz-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 1;
  std::string error;
  if (!kb::SetDataDir(folder, &error)) return 1;
  kb::Log::AddSink([](kb::LogType type, std::string_view message) {
    if (type != kb::LogType::Exception) return;
    std::fprintf(stderr, "Exception :: %.*s\n", int(message.size()), message.data());
    std::abort();
  });
  kb::World& world = kb::World::Get();
  world.Reset(1);
  kb::RegisterGameScene(world, "Game");
  world.LoadScene("Game");
  world.Frame(kFrame);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kb::SaveSystem* saves = kb::GlobalSetting::saveSystem.Get();
  if (!saves) std::abort();
  kb::World& world = kb::World::Get();
  const size_t before = LiveObjects();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  kb::Ref<kb::SceneObject> loaded = saves->LoadText(text, true, kb::Vec3(10, 2, 0), size % 2 == 0, false);
  if (loaded) {
    if (auto* release = loaded->Get<kb::SelfDestroyOnEnable>()) release->SelfDestroy();
  } else {
    world.Frame(kFrame);
    if (LiveObjects() != before) {
      std::fprintf(stderr, "a refused save left %zu objects behind\n", LiveObjects() - before);
      std::abort();
    }
  }
  for (int i = 0; i < kSettleFrames; i++) world.Frame(kFrame);
  return 0;
}
