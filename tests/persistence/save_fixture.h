// The real game scene with helpers to make catalogue objects, save a selection and load a file.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../interaction/game_scene_fixture.h"
#include "content/catalogue.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "core/ui/messages.h"
#include "interaction/spawn/spawn_buttons_list.h"
#include "interaction/spawn/spawn_containers.h"
#include "persistence/save_data.h"
#include "persistence/save_file.h"
#include "persistence/save_system.h"
#include "platform/storage/record_json.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace kb {

class SaveTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    saves = GlobalSetting::saveSystem.Get();
    ASSERT_NE(saves, nullptr);
  }

  static int IdOf(std::string_view name) {
    auto entries = CatalogueEntries();
    for (size_t i = 0; i < entries.size(); i++)
      if (entries[i].name == name) return static_cast<int>(i);
    ADD_FAILURE() << "no catalogue entry " << name;
    return -1;
  }

  // A catalogue object with its identity, as the spawner makes it.
  Ref<SceneObject> Make(std::string_view name, Vec3 at) {
    const CatalogueEntry* entry = FindCatalogueEntry(name);
    if (!entry) return {};
    Ref<SceneObject> o = World::Get().Instantiate(entry->get(), at);
    const int id = IdOf(name);
    if (auto* p = o->Get<Properties>())
      p->objectId = id;
    else if (auto* data = o->Get<SaveData>())
      data->objectId = id;
    return o;
  }

  Status SaveAs(const std::string& name, std::vector<Ref<SceneObject>> selection) {
    return saves->Save(name, kSaveVersion, selection);
  }

  // Loads `file` (with its extension) at `at` and frees the objects into the world, as the spawner
  // does; the container's children before release, or none when the load failed.
  std::vector<Ref<SceneObject>> LoadAt(const std::string& file, Vec3 at, bool flipped = false) {
    Ref<SceneObject> box = saves->Load(file, false, at, flipped, false);
    if (!box) return {};
    box->SetPosition(at);
    if (flipped) box->SetLocalScale(Vec3(-1, 1, 1));
    std::vector<Ref<SceneObject>> made(box->Children().begin(), box->Children().end());
    box->Get<SelfDestroyOnEnable>()->SelfDestroy();
    return made;
  }

  std::filesystem::path SavePath(const std::string& file) const { return dataDir / kSavesFolder / file; }
  void WriteSave(const std::string& file, const std::string& text) const {
    std::filesystem::create_directories(dataDir / kSavesFolder);
    std::ofstream(SavePath(file), std::ios::binary) << text;
  }
  SaveObjectDataContainer ReadBack(const std::string& file) const {
    std::ifstream in(SavePath(file), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SaveObjectDataContainer container;
    EXPECT_TRUE(ReadJson(text, container));
    return container;
  }

  // Objects of the world, not of the screen (log lines may add texts there).
  static size_t LiveObjects() {
    size_t count = 0;
    std::vector<Ref<SceneObject>> open(World::Get().Roots().begin(), World::Get().Roots().end());
    while (!open.empty()) {
      Ref<SceneObject> o = open.back();
      open.pop_back();
      if (!o || o->Layer() == kUiLayer) continue;
      count++;
      for (const auto& child : o->Children()) open.push_back(child);
    }
    return count;
  }

  // The texts of the logger's rising messages on the screen.
  static std::vector<std::string> ShownMessages() {
    std::vector<std::string> out;
    for (const Ref<SceneObject>& root : World::Get().Roots())
      for (LogMessage* m : root->GetAllInChildren<LogMessage>())
        if (m->text) out.push_back(m->text->text);
    return out;
  }
  static bool Shown(std::string_view start) {
    for (const std::string& text : ShownMessages())
      if (text.starts_with(start)) return true;
    return false;
  }

  SaveSystem* saves = nullptr;
};

}  // namespace kb
