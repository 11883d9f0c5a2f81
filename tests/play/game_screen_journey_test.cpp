// Journeys through the game screen: the time buttons in the top bar, worked by touches, and the
// tutorial pop-ups as the spawner shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/global_setting.h"
#include "core/slow_motion.h"
#include "core/ui/time_buttons_view.h"
#include "lib/game_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace kb {
namespace {

class GameScreenJourneyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    ASSERT_TRUE(driver().Scene("Game", &error)) << error;
    ASSERT_TRUE(driver().Wait(0.2f, &error)) << error;
  }
  // A finger down and up on the named control, as the player taps it.
  void Tap(const std::string& name) {
    for (const UiControl& control : driver().Controls()) {
      if (control.name != name) continue;
      const Vec2 centre(control.rect.x + control.rect.z / 2, control.rect.y + control.rect.w / 2);
      std::string error;
      ASSERT_TRUE(driver().Touch(0, "down", centre, &error)) << error;
      ASSERT_TRUE(driver().Touch(0, "up", centre, &error)) << error;
      return;
    }
    FAIL() << name << " is not on the screen";
  }
  static float Scale() { return World::Get().time.timeScale; }
  void Wait(float seconds) {
    std::string error;
    ASSERT_TRUE(driver().Wait(seconds, &error)) << error;
  }
  // The most the slow-motion button's snail leans over `seconds`, degrees either way.
  float SnailRock(float seconds) {
    SceneObject& snail = World::Get().Find("Slow motion button")->Child(0);
    float most = 0;
    for (float t = 0; t < seconds; t += 0.1f) {
      std::string error;
      EXPECT_TRUE(driver().Wait(0.1f, &error)) << error;
      most = std::max(most, std::abs(WrapAngle(snail.LocalAngle())));
    }
    return most;
  }
};

const Sprite& IconOf(const char* button) {
  static const Sprite none;
  SceneObject* object = World::Get().Find(button);
  if (!object || object->ChildCount() == 0) return none;
  const Image* icon = object->Child(0).Get<Image>();
  return icon ? icon->sprite : none;
}

// Slow motion slows the world and the pitch of its sounds; pause stops both and the button turns
// to "play"; play brings the world back to full speed. Each state shows on the buttons.
TEST_F(GameScreenJourneyTest, TimeButtonsSlowPauseAndResumeTheWorld) {
  SlowMotion* clock = Camera::Main()->Object().Get<SlowMotion>();
  ASSERT_NE(clock, nullptr);
  const TimeButtonsView* view = World::Get().Find("Top bar")->Get<TimeButtonsView>();
  ASSERT_NE(view, nullptr);
  Ref<SceneObject> hum =
      GlobalSetting::PlaySound(AudioClip::CreateQuiet(44100 * 10, 1, 44100), 1, {}, Vec2(12, 1));
  ASSERT_TRUE(hum);
  hum->Get<AudioSource>()->loop = true;
  const Sprite pauseIcon = IconOf("Pause button");

  Tap("Slow motion button");
  Wait(1.5f);
  EXPECT_FLOAT_EQ(Scale(), clock->slowMotionScale);
  EXPECT_NEAR(hum->Get<AudioSource>()->pitch, clock->slowMotionScale, 1e-5f) << "slowed sounds are lower";
  EXPECT_TRUE(TimeButtonsView::ShowsSlowed(*clock));
  EXPECT_EQ(view->slow.frame->sprite.Slot(), view->slow.activeFrame.Slot()) << "the slow button is lit";
  EXPECT_GT(SnailRock(1.2f), 4) << "the snail crawls while the world is slowed";

  Tap("Pause button");
  Wait(1.5f);
  EXPECT_EQ(Scale(), 0);
  EXPECT_EQ(hum->Get<AudioSource>()->pitch, 0) << "a paused world is silent";
  EXPECT_EQ(IconOf("Pause button").Slot(), view->playSprite.Slot()) << "paused, the button offers play";
  EXPECT_NE(view->slow.frame->sprite.Slot(), view->slow.activeFrame.Slot()) << "paused is not slowed";
  EXPECT_EQ(SnailRock(0.5f), 0) << "and it stands still while paused";

  Tap("Pause button");
  Wait(1.5f);
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_EQ(IconOf("Pause button").Slot(), pauseIcon.Slot());
  EXPECT_FALSE(TimeButtonsView::ShowsSlowed(*clock));
}

// The four tips the spawner shows each fit the screen at every shape, with a picture and a line
// for the finger and one for the mouse.
TEST_F(GameScreenJourneyTest, TutorialsFitTheScreenAndExplainFingerAndMouse) {
  const Template* tips[] = {&GlobalSetting::contextTutorial, &GlobalSetting::rotationTutorial,
                            &GlobalSetting::weaponTutorial, &GlobalSetting::selectTutorial};
  for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(2400, 1080), glm::ivec2(1024, 768)}) {
    Canvas::OverrideScreenSize(size);
    for (const Template* tip : tips) {
      ASSERT_TRUE(*tip);
      Ref<SceneObject> pop =
          World::Get().Instantiate(tip->Root(), GlobalSetting::mainCamera->Object().Child(0).Self());
      Wait(0.6f);
      const auto corners = pop->Get<RectTransform>()->WorldCorners();
      EXPECT_GE(corners[0].x, 0);
      EXPECT_GE(corners[0].y, 0);
      EXPECT_LE(corners[2].x, size.x);
      EXPECT_LE(corners[2].y, size.y);
      int lines = 0;
      for (const std::string& text : driver().Texts()) lines += text.find("left button") != std::string::npos;
      EXPECT_EQ(lines, 1) << "one line says what to do with the mouse";
      World::Get().Destroy(pop);
      Wait(0.1f);
    }
  }
  Canvas::OverrideScreenSize({0, 0});
}

}  // namespace
}  // namespace kb
