/*
 * Builds a window and two file pickers from the UI builders on a test canvas and judges them by
 * their laid-out rectangles and their answers to touches. The window test measures corners in
 * pixels against the screen and in canvas units against the touch target. The picker tests run
 * over a small folder tree on disk: they lay out, look a row up by name, tap its centre, then read
 * what the callback stored. Layout has to come before a lookup's corners are used, since taps are
 * aimed by them.
 */
#include <filesystem>
#include <fstream>
#include <optional>

#include "../platform/ui_test_util.h"
#include "content/ui/builders.h"
#include "content/ui/file_picker.h"
#include "content/ui/theme.h"
#include "platform/render/atlas.h"
#include "platform/storage/png.h"
#include "platform/ui/font.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

class UiThemeTest : public UiTest {
 protected:
  Ref<SceneObject> MakeCanvas() { return ui::ScreenCanvas(World::Get().Create("Camera")); }
  // Presses and lifts a finger over the centre of `o`, a frame each, as the event system sees it.
  static void Tap(SceneObject& o) {
    // Corners 0 and 2 are opposite, so their mean is the centre: (100, 40) and (300, 120) give
    // (200, 80).
    auto corners = o.Get<RectTransform>()->WorldCorners();
    Vec2 centre = (Vec2(corners[0]) + Vec2(corners[2])) * 0.5f;
    PointerSample finger{0, centre};
    EventSystem::Get().Process(std::span(&finger, 1));
    // An empty list means no finger is down any more, which ends the press begun by the call
    // before.
    EventSystem::Get().Process({});
    Layout();
  }
  // Depth first, a parent before its children, so with repeated names the first in child order
  // wins. Returns null when nothing active matches; a caller that dereferences the result directly
  // relies on the name being there.
  static SceneObject* FindNamed(SceneObject& root, std::string_view name) {
    if (root.name == name && root.ActiveInHierarchy()) return &root;
    for (const Ref<SceneObject>& child : root.Children())
      if (SceneObject* found = FindNamed(*child, name)) return found;
    return nullptr;
  }
};

// Every control of a typical window is a full touch target, and nothing leaves the screen, on a
// wide, a 16:9 and a 4:3 screen.
TEST_F(UiThemeTest, WindowKeepsTouchTargetsAndStaysOnScreenAtEveryShape) {
  for (glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(2400, 1080), glm::ivec2(1024, 768)}) {
    World::Get().Reset(3);
    Canvas::OverrideScreenSize(screen);
    Ref<SceneObject> canvas = MakeCanvas();
    // Wider and taller than any of the screens leaves room for: the window must shrink to fit.
    ui::WindowParts window = ui::Window(canvas, "Settings", {2400, 1400});
    ui::Heading(window.body, "Sound");
    ui::Label(window.body, "Volume of effects and music, and whether the game vibrates on impacts.");
    Ref<SceneObject> row = ui::Row(window.body);
    ui::Button(row, "Play", [] {});
    ui::IconTextButton(row, "settings", "Settings", [] {});
    ui::Spacer(row);
    ui::IconButton(row, "trash", [] {});
    ui::ListParts list = ui::List(window.body);
    for (int i = 0; i < 12; i++) ui::ListRow(list.content, ui::IconSprite("file"), "A file", "1 KB", [] {});
    Layout();
    Layout();
    // Corners are in screen pixels while the touch target is in canvas units, hence the division:
    // at a scale of 1.5, 96 pixels count as 64 units.
    float scale = canvas->Get<Canvas>()->ScaleFactor();
    UiRect screenRect{Vec2(0), Vec2(screen)};
    UiRect listRect{};
    {
      auto c = list.root->Get<RectTransform>()->WorldCorners();
      listRect = {Vec2(c[0]), Vec2(c[2])};
    }
    for (Button* button : window.root->GetAllInChildren<Button>()) {
      auto c = button->Object().Get<RectTransform>()->WorldCorners();
      Vec2 size = (Vec2(c[2]) - Vec2(c[0])) / scale;
      // The shorter side decides, with half a unit of tolerance for rounding.
      EXPECT_GE(std::min(size.x, size.y), ui::Theme::kTouchTarget - 0.5f)
          << button->Object().name << " at " << screen.x << "x" << screen.y;
    }
    for (Graphic* g : window.root->GetAllInChildren<Graphic>()) {
      auto c = g->Rect().WorldCorners();
      UiRect r{Vec2(c[0]), Vec2(c[2])};
      // Rows of the list may scroll past its edges: their masks clip them to the list.
      if (g->ClipRectInCanvas()) r = r.Intersect(listRect);
      // A row scrolled wholly out of the list has nothing left to show, so its position doesn't
      // matter.
      if (r.Empty()) continue;
      EXPECT_TRUE(screenRect.Contains(r.min) && screenRect.Contains(r.max))
          << g->Object().name << " at " << screen.x << "x" << screen.y;
    }
  }
}

class PickerTest : public UiThemeTest {
 protected:
  void SetUp() override {
    UiThemeTest::SetUp();
    // The process id keeps test processes running at the same time out of each other's folders.
    folder_ = fs::temp_directory_path() / fmt::format("kb_picker_{}", ::getpid());
    // Clears what a run that ended before its TearDown may have left under the same id; a missing
    // folder is no error here.
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "Holiday");
    (void)SavePng((folder_ / "sunset.png").string(), Picture(40, 20, Color32{200, 120, 60, 255}));
    (void)SavePng((folder_ / "Holiday" / "beach.png").string(), Picture(8, 8, Color32{60, 120, 200, 255}));
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // picker lists it.
    std::ofstream(folder_ / "song.mp3") << "not really";
  }
  void TearDown() override {
    fs::remove_all(folder_);
    UiThemeTest::TearDown();
  }
  fs::path folder_;
};

TEST_F(PickerTest, ChoosingAPictureCallsBackWithItsPathAndCloses) {
  Ref<SceneObject> canvas = MakeCanvas();
  // The outer optional tells whether the callback ran, the inner one what it brought. Assigning an
  // empty path still fills the outer, so a cancel differs from no answer at all. The callback
  // writes here by reference, so this must outlive the picker.
  std::optional<std::optional<std::string>> result;
  Ref<ui::FilePicker> picker = ui::ImagePicker(
      canvas, [&](std::optional<std::string> path) { result = path; }, folder_.string());
  Layout();
  ASSERT_EQ(FindNamed(*canvas, "song.mp3"), nullptr);  // not a picture
  SceneObject* holiday = FindNamed(*canvas, "Holiday");
  ASSERT_NE(holiday, nullptr);
  // Tapping a folder's row enters it instead of choosing it; the picture inside can be found only
  // afterwards.
  Tap(*holiday);
  EXPECT_EQ(picker->Folder(), (folder_ / "Holiday").string());
  Layout();
  SceneObject* beach = FindNamed(*canvas, "beach.png");
  ASSERT_NE(beach, nullptr);
  Tap(*beach);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, (folder_ / "Holiday" / "beach.png").string());
  EXPECT_FALSE(picker);  // closed
}

TEST_F(PickerTest, CancelAnswersNoneAndAnUnreadableFolderShowsAMessage) {
  Ref<SceneObject> canvas = MakeCanvas();
  std::optional<std::optional<std::string>> result;
  ui::AudioPicker(
      canvas, [&](std::optional<std::string> path) { result = path; }, (folder_ / "absent").string());
  Layout();
  bool shown = false;
  for (Text* t : canvas->GetAllInChildren<Text>())
    shown |= t->text.find("cannot be opened") != std::string::npos;
  EXPECT_TRUE(shown);
  // The parent of the absent folder is the one SetUp made, so going up reaches a listing that can
  // be read, with the sound in it.
  Tap(*FindNamed(*canvas, "Up"));
  EXPECT_NE(FindNamed(*canvas, "song.mp3"), nullptr);
  Tap(*FindNamed(*canvas, "Cancel"));
  // Must hold before the next line dereferences the outer optional; that line then compares the
  // inner one.
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, std::nullopt);
}

}  // namespace
}  // namespace kb
