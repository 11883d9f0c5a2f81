// The UI kit's templates in the development gallery, worked by injected touches on three screens:
// each opens, keeps its controls full touch targets on the screen, answers and closes.
#include <gtest/gtest.h>

#include "../core/core_fixture.h"
#include "content/ui/theme.h"
#include "core/ui/messages.h"
#include "lib/ui_gallery.h"
#include "platform/render/atlas.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/font.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace kb {
namespace {

class UiKitGalleryTest : public CoreTest, public ::testing::WithParamInterface<glm::ivec2> {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Atlas::Get().White();  // as the theme tests: the white pixel and first glyphs before the sprites
    if (Font* font = Font::Regular()) (void)font->PageSlot();
    EventSystem::Get().Reset();
    Canvas::OverrideScreenSize(GetParam());
    ui::BuildUiGallery(World::Get());
    RunFor(0.1);
    canvas = GlobalSetting::mainCamera->Object().Child(0).Self();
    Tap("Kit");  // the gallery's button that opens the window of kit buttons
  }
  void TearDown() override {
    CoreTest::TearDown();
    Canvas::OverrideScreenSize({0, 0});
  }
  SceneObject* Find(std::string_view name) const { return FindIn(*canvas, name); }
  static SceneObject* FindIn(SceneObject& root, std::string_view name) {
    if (root.name == name && root.ActiveInHierarchy() && !root.IsDestroyPending()) return &root;
    for (const Ref<SceneObject>& child : root.Children())
      if (SceneObject* found = FindIn(*child, name)) return found;
    return nullptr;
  }
  // A finger down and up over the centre of the control, a frame each; then the kit's animations
  // have half a second to settle.
  // A button of the kit's window (its names may repeat in the gallery below it).
  void TapKit(std::string_view name) {
    SceneObject* window = Find("UI kit window");
    ASSERT_TRUE(window);
    SceneObject* o = FindIn(*window, name);
    ASSERT_TRUE(o) << name;
    TapObject(*o);
  }
  void Tap(std::string_view name) {
    SceneObject* o = Find(name);
    ASSERT_TRUE(o) << name;
    TapObject(*o);
  }
  static void TapObject(SceneObject& o) {
    auto corners = o.Get<RectTransform>()->WorldCorners();
    Vec2 centre = (Vec2(corners[0]) + Vec2(corners[2])) * 0.5f;
    PointerSample finger{0, centre};
    EventSystem::Get().Process(std::span(&finger, 1));
    World::Get().Frame(1.0f / 60);
    EventSystem::Get().Process({});
    RunFor(0.5);
  }
  // The control is a full touch target and lies on the screen.
  void ExpectReachable(std::string_view name) {
    SceneObject* o = Find(name);
    ASSERT_TRUE(o) << name;
    auto corners = o->Get<RectTransform>()->WorldCorners();
    float scale = canvas->Get<Canvas>()->ScaleFactor();
    Vec2 size = (Vec2(corners[2]) - Vec2(corners[0])) / scale;
    EXPECT_GE(std::min(size.x, size.y), ui::Theme::kTouchTarget - 0.5f) << name;
    glm::ivec2 screen = GetParam();
    EXPECT_GE(corners[0].x, 0) << name;
    EXPECT_GE(corners[0].y, 0) << name;
    EXPECT_LE(corners[2].x, screen.x) << name;
    EXPECT_LE(corners[2].y, screen.y) << name;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    if (SceneObject* logger = Find("Logger"))
      for (const Ref<SceneObject>& m : logger->Children()) texts.push_back(m->GetInChildren<Text>()->text);
    return texts;
  }
  Ref<SceneObject> canvas;
};

TEST_P(UiKitGalleryTest, ConfirmationAnswersYesOnceAndCloses) {
  TapKit("Confirm");
  ExpectReachable("Yes");
  ExpectReachable("No");
  EXPECT_TRUE(Find("Confirmation(Clone)"));
  Tap("Yes");
  EXPECT_FALSE(Find("Confirmation(Clone)"));
  EXPECT_EQ(Messages(), std::vector<std::string>{"Deleted"});
}

TEST_P(UiKitGalleryTest, ColourDialogAppliesItsStartingColourAndClosesTutorialCloses) {
  TapKit("Colour");
  ExpectReachable("Apply");
  ExpectReachable("Cancel");
  Tap("Apply");
  EXPECT_FALSE(Find("Apply"));
  EXPECT_EQ(Messages(), std::vector<std::string>{"Colour F2A43A"});
  TapKit("Tutorial");
  ExpectReachable("Got it");
  Tap("Got it");
  EXPECT_FALSE(Find("Got it"));
}

TEST_P(UiKitGalleryTest, EditorWheelPicksIntoTheHexFieldAndTheNoticeSlidesInAndOut) {
  TapKit("Editor");
  ExpectReachable("Hex");
  Tap("Wheel");  // its centre: white, all but a trace of saturation
  std::string hex = Find("Hex")->Get<InputField>()->GetText();
  ASSERT_EQ(hex.size(), 6u);
  for (int i = 0; i < 3; i++) EXPECT_GE(std::stoi(hex.substr(2 * i, 2), nullptr, 16), 0xF8) << hex;
  SceneObject* editor = Find("Colour editor");
  ASSERT_TRUE(editor);
  TapObject(*FindIn(*editor, "Close"));
  EXPECT_FALSE(Find("Colour editor"));
  SceneObject* notice = Find("Notice panel");
  ASSERT_TRUE(notice);
  auto bottom = [notice] { return notice->Get<RectTransform>()->WorldCorners()[0].y; };
  float screenTop = static_cast<float>(GetParam().y);
  EXPECT_GE(bottom(), screenTop) << "at rest above the screen";
  TapKit("Notice");
  EXPECT_LT(bottom(), screenTop);
  EXPECT_EQ(notice->GetInChildren<Text>()->text, "Max texture size is 1024x1024");
  RunFor(4);
  EXPECT_GE(bottom(), screenTop - 0.5f) << "away again four seconds later";
}

INSTANTIATE_TEST_SUITE_P(Screens, UiKitGalleryTest,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(2400, 1080),
                                           glm::ivec2(1024, 768)),
                         [](const auto& screen) {
                           return fmt::format("{}x{}", screen.param.x, screen.param.y);
                         });

}  // namespace
}  // namespace kb
