// The context menu's Copy and Save: what they save, and the save-name window, which saves even
// when the menu that opened it has gone.
#include <gtest/gtest.h>

#include <filesystem>

#include "context_menu_fixture.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "persistence/save_file.h"
#include "persistence/save_file_name_apply.h"
#include "platform/storage/file.h"
#include "platform/storage/record_json.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace kb {
namespace {

class ContextMenuSavesTest : public ContextMenuTest {
 protected:
  Ref<SceneObject> Crate(Vec2 at) {
    Ref<SceneObject> crate = Prop("Crate", at);
    crate->Get<Properties>()->objectId = 1;
    return crate;
  }
  std::filesystem::path SaveFile(const std::string& name) const {
    return dataDir / kSavesFolder / (name + kSaveExtension);
  }
  // Counts the objects in a save by reading the file back from disk. A file that can't be read or
  // parsed fails the test, and the short circuit keeps ReadJson from running without any text.
  size_t SavedObjects(const std::string& name) const {
    SaveObjectDataContainer file;
    Result<std::string> text = ReadFileText(SaveFile(name).string(), kMaxRecordJsonBytes);
    EXPECT_TRUE(text && ReadJson(text.Value(), file));
    return file.saveObjectContainers.size();
  }
};

// The first copy saves the target, as nothing is selected. The second saves b and c but not the
// target a, hence 2 and not 3, and replaces the earlier "Copy" file. The selection is empty after
// each.
TEST_F(ContextMenuSavesTest, CopyTakesTheTargetAloneOnlyWhenNothingIsSelected) {
  Ref<SceneObject> a = Crate({8, 1}), b = Crate({10, 1}), c = Crate({12, 1});
  OpenMenu(a).Copy();
  EXPECT_EQ(SavedObjects("Copy"), 1u);
  EXPECT_TRUE(controller->selectedObjects.empty());
  controller->selectedObjects = {b, c};
  OpenMenu(a).Copy();
  EXPECT_EQ(SavedObjects("Copy"), 2u) << "the selection, not the target";
  EXPECT_TRUE(controller->selectedObjects.empty());
}

// The window must hold on to what it saves, because the menu that opened it is destroyed before a
// name is entered. Refused names leave the window usable, so the same one is tried three times.
TEST_F(ContextMenuSavesTest, TheNameWindowSavesAfterItsMenuHasClosedAndRefusesCopy) {
  Ref<SceneObject> crate = Crate({10, 1});
  Ref<ContextMenu> menu = OpenMenuRef(crate);
  menu->SaveContext();
  auto* window = Canvas().GetInChildren<SaveFileNameApply>();
  ASSERT_NE(window, nullptr) << "the save window is open";
  Ref<SaveFileNameApply> apply(*window);
  menu->Close();
  RunFor(1);
  ASSERT_FALSE(menu) << "the menu has gone";
  ASSERT_TRUE(apply);

  apply->text->SetText("Copy");
  EXPECT_FALSE(apply->ApplySave()) << "the copy buffer's name is refused";
  ASSERT_TRUE(apply->message);
  EXPECT_EQ(apply->message->text, "\"Copy\" is the copy buffer: choose another name");
  apply->text->SetText("a/b");
  EXPECT_FALSE(apply->ApplySave());
  EXPECT_TRUE(apply->message->text.starts_with("That name cannot be a file name: ")) << apply->message->text;
  // Looked up on disk before the good name is tried: a refusal must not leave a file behind.
  EXPECT_FALSE(std::filesystem::exists(SaveFile("Copy")));
  // The spaces around the name are dropped, both in the stored save name and in the file's name.
  apply->text->SetText(" tower ");
  EXPECT_TRUE(apply->ApplySave());
  EXPECT_EQ(GlobalSetting::saveName, "tower");
  EXPECT_EQ(SavedObjects("tower"), 1u);
}

}  // namespace
}  // namespace kb
