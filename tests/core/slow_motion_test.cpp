#include <gtest/gtest.h>

#include "content/scene_start.h"
#include "core/slow_motion.h"
#include "core_fixture.h"
#include "platform/render/camera.h"
#include "platform/services/ad_service.h"
#include "shell/ads_manager.h"

namespace kb {

class SlowMotionTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    AdService::Get().Reset();
    AdService::Get().SetTimeSource([this] { return adClock; });
    AdService::Get().Initialize({.key = "test"});  // as an earlier game scene left it
    {
      SceneStart scene(World::Get());
      Ref<SceneObject> camera = scene.Create("Main Camera");
      scene.hub().mainCameraPublic = camera->Add<Camera>();
      slow = camera->Add<SlowMotion>();
      ads = camera->Add<AdsManager>();
      ads->adUnitInterId = "test-unit";
    }
    World::Get().Frame(1.0f / 60);  // starts: the settings load, SlowMotion takes them
  }
  void TearDown() override {
    AdService::Get().Reset();
    AdService::Get().SetTimeSource({});
    CoreTest::TearDown();
  }
  float Scale() const { return World::Get().time.timeScale; }
  // The load the manager asked for at start completes; the first cool-down is skipped.
  void MakeAdReady() {
    adClock += AdService::kLoadSeconds + 0.1;
    AdService::Get().Update();
    ASSERT_TRUE(AdService::Get().IsInterstitialReady(ads->adUnitInterId));
    ads->ticker = 0;
  }

  double adClock = 0;
  Ref<SlowMotion> slow;
  Ref<AdsManager> ads;
};

TEST_F(SlowMotionTest, ChangesRampOverOneSecondOfRealTimeWithSmoothstep) {
  slow->Pause();
  RunFor(1.05);
  EXPECT_EQ(Scale(), 0);
  slow->Play();  // out of a pause too: the ramp runs on unscaled time
  RunFor(0.5);
  EXPECT_NEAR(Scale(), 0.5f, 0.03f);  // smoothstep is one half half-way
  RunFor(0.55);
  EXPECT_EQ(Scale(), 1);
}

TEST_F(SlowMotionTest, ButtonsPickTheirTargets) {
  slow->fastMotionScale = 2;
  slow->Fast();
  EXPECT_EQ(slow->target, 2);
  slow->ToggleSlow();
  EXPECT_EQ(slow->target, 0.1f);
  slow->ToggleSlow();
  EXPECT_EQ(slow->target, 1);

  slow->ToggleSlow();
  GlobalSetting::settings->slowMotionScale = 0.3f;  // the player changes the setting while slowed
  World::Get().Frame(1.0f / 60);
  slow->ToggleSlow();
  EXPECT_EQ(slow->target, 0.3f) << "the old slow target no longer equals the setting";

  slow->Pause();
  slow->Fast();
  EXPECT_EQ(slow->target, 0) << "a paused world stays paused";
  slow->setScale(NAN);
  slow->setScale(-1);
  EXPECT_EQ(slow->target, 0);
  EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(SlowMotionTest, StopTimeFreezesWhateverTheTargetAndReleasesAtOnce) {
  slow->stopTime = true;
  RunFor(2);
  EXPECT_EQ(Scale(), 0);
  EXPECT_EQ(slow->target, 1);
  RunFor(60);
  slow->stopTime = false;
  World::Get().Frame(1.0f / 60);
  EXPECT_EQ(Scale(), 1);

  StopTime direct;
  direct.StopTimeF();  // a direct writer wins only until SlowMotion's next frame
  World::Get().Frame(1.0f / 60);
  EXPECT_EQ(Scale(), 1);
}

TEST_F(SlowMotionTest, PausingAsksForAnAdWhichFreezesTheWorldWhileShown) {
  MakeAdReady();
  slow->Toggle();  // running: pauses and asks for an ad
  EXPECT_EQ(slow->target, 0);
  EXPECT_TRUE(slow->stopTime);
  EXPECT_EQ(ads->ticker, AdsManager::kCoolDownSeconds);
  adClock += AdService::kShowSeconds + 0.1;
  AdService::Get().Update();
  EXPECT_FALSE(slow->stopTime) << "dismissed";

  adClock += AdService::kLoadSeconds + 0.1;  // the manager reloads after the dismissal
  AdService::Get().Update();
  slow->Toggle();  // paused: plays, asks for nothing
  EXPECT_EQ(slow->target, 1);
  slow->Pause();  // the cool-down has not run out: no ad
  EXPECT_FALSE(slow->stopTime);
}

}  // namespace kb
