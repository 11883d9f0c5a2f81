#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace kb {
namespace {

// In a fresh process where nothing has asked for the event system, a canvas made by hand still
// takes touches: the canvas installs the event system itself.
int TapAButtonOnAFreshCanvas() {
  World::Get().Reset(1);
  Canvas::OverrideScreenSize({1280, 720});
  SceneObject& canvas = CreateCanvas("Canvas");
  SceneObject& o = CreateUiObject("Button", canvas.Self());
  o.Get<RectTransform>()->sizeDelta = {200, 200};
  o.Add<Image>();
  int clicks = 0;
  o.Add<Button>().onClick.Subscribe([&] { clicks++; });
  World::Get().Frame(1.0f / 60);
  Input::Get().InjectTouch(0, Input::Injected::Down, {640, 360});
  World::Get().Frame(1.0f / 60);
  Input::Get().InjectTouch(0, Input::Injected::Up, {640, 360});
  World::Get().Frame(1.0f / 60);
  World::Get().Frame(1.0f / 60);
  return clicks;
}

TEST(UiCanvasEventsTest, ACanvasMadeByHandTakesTouchesInAFreshProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // re-runs the test binary: its statics start empty
  EXPECT_EXIT(std::exit(TapAButtonOnAFreshCanvas() == 1 ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kb
