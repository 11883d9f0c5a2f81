// A spawn menu on plain templates of the documented shape, over the core fixture's data folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../core/core_fixture.h"
#include "interaction/spawn/ghost_renderer.h"
#include "interaction/spawn/spawn_buttons_list.h"
#include "interaction/spawn/spawn_menu_sorting.h"
#include "interaction/spawn/spawner.h"
#include "persistence/save_file.h"
#include "platform/storage/png.h"
#include "platform/storage/record_json.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace kb {

// Gives tests the building blocks of a menu: plain templates, entries, categories and save files.
// What the menu is to show has to be prepared before BuildMenu(), since that call already runs the
// frame in which the menu is built.
class SpawnTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // The button list keeps static state that outlives a world, so it is cleared before and after
    // the test; otherwise pages from one test would show up in the next.
    SpawnButtonsList::ResetStatics();
  }
  void TearDown() override {
    CoreTest::TearDown();
    SpawnButtonsList::ResetStatics();
  }

  static Template UiTemplate(const char* name, bool withLabel = false) {
    World& world = World::Get();
    Ref<SceneObject> root = world.CreateDormant(name);
    root->Add<RectTransform>();
    if (withLabel) CreateUiObject("Label", root).Add<Text>();
    return world.MakeTemplate(root);
  }
  // The root holds a Preview with the ghost renderer and a Name text. Under the Preview come the
  // Well and the Icon, and the Icon carries both the picture and the Spawner.
  static Template ButtonTemplate() {
    World& world = World::Get();
    Ref<SceneObject> root = world.CreateDormant("Button");
    root->Add<RectTransform>();
    SceneObject& preview = CreateUiObject("Preview", root);
    preview.Add<GhostRenderer>();
    CreateUiObject("Well", preview.Self());
    SceneObject& icon = CreateUiObject("Icon", preview.Self());
    icon.Add<Image>();
    icon.Add<Spawner>();
    CreateUiObject("Name", root).Add<Text>();
    return world.MakeTemplate(root);
  }
  static Template PageTemplate() {
    World& world = World::Get();
    Ref<SceneObject> root = world.CreateDormant("Page");
    root->Add<RectTransform>();
    CreateUiObject("Content", root);
    return world.MakeTemplate(root);
  }

  // A menu over `pages`, built by running its first frame.
  SpawnMenuSorting& BuildMenu(SpawnPages pages) {
    World& world = World::Get();
    // The holder hands its pages over at creation, so they are set while it is inactive.
    Ref<SceneObject> holder = world.Create(SpawnButtonsList::kObjectName);
    holder->SetActive(false);
    holder->Add<SpawnButtonsList>().spawnButtonListPublic = std::move(pages);
    holder->SetActive(true);
    Ref<SceneObject> menuObject = world.Create("Menu");
    menuObject->Add<RectTransform>();
    SpawnMenuSorting& menu = menuObject->Add<SpawnMenuSorting>();
    menu.verticalContainerPreset = PageTemplate();
    menu.categoryPreset = UiTemplate("Category", true);
    menu.horizontalContainerPreset = UiTemplate("Row");
    menu.buttonPreset = ButtonTemplate();
    menu.spawnEmpty = UiTemplate("Empty");
    // The global and all the presets have to be in place before the frame below, which uses them
    // to build the rows and buttons.
    GlobalSetting::spawnMenu = menu;
    world.Frame(1.0f / 60);
    return menu;
  }

  // Without an object the entry has just a name, which is enough for tests of order and layout.
  static std::shared_ptr<SpawnButton> Entry(std::string name, Ref<SceneObject> object = {}) {
    auto b = std::make_shared<SpawnButton>();
    b->name = std::move(name);
    b->Object = object;
    return b;
  }
  static Category CategoryOf(std::string name, int entries) {
    Category c{std::move(name), {}};
    // Reads c.name because the parameter was moved from above. CategoryOf("A", 3) holds A0, A1 and
    // A2, and a count of 0 gives an empty category.
    for (int i = 0; i < entries; i++) c.buttons.push_back(Entry(c.name + std::to_string(i)));
    return c;
  }
  // The page and its single category share the name, and the category starts without buttons.
  static SpawnButtonList SavesPage() { return {"Saves", {{"Saves", {}}}}; }

  // A save file with a 4 x 4 icon, or with `icon` as its icon bytes.
  void WriteSave(const std::string& file,
                 std::vector<uint8_t> icon = EncodePng(Picture(4, 4, {255, 0, 0, 255}))) {
    SaveObjectDataContainer container;
    container.icon = std::move(icon);
    container.versionId = 2;
    // Stays 4 x 4 whatever bytes are passed as the icon, so a test can store a picture that does
    // not match or cannot be decoded.
    container.iconSize = {4, 4};
    // Does nothing when the folder is already there, so several saves can be written in a row.
    std::filesystem::create_directories(dataDir / kSavesFolder);
    WriteText(dataDir / kSavesFolder / file, ToJson(container));
  }

  // Names come in child order, so comparing the result checks the order as well as the content.
  static std::vector<std::string> Names(const SceneObject& parent) {
    std::vector<std::string> names;
    for (const Ref<SceneObject>& c : parent.Children()) names.push_back(c->name);
    return names;
  }
};

}  // namespace kb
