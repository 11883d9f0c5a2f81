#include "shell/ads_manager.h"

#include <gtest/gtest.h>

#include "content/scene_start.h"
#include "core/slow_motion.h"
#include "platform/render/camera.h"
#include "platform/services/ad_service.h"
#include "shell_fixture.h"

namespace kb {
namespace {

constexpr const char* kUnit = "test-unit";

// A game scene's camera with its time-scale controller and ads manager, on a simulated clock that
// the ad service shares: every frame moves both by the same real time.
class AdsManagerTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    AdService::Get().Reset();
    AdService::Get().SetTimeSource([this] { return clock; });
  }
  void TearDown() override {
    AdService::Get().Reset();
    AdService::Get().SetTimeSource({});
    ShellTest::TearDown();
  }
  void BuildScene() {
    {
      SceneStart scene(World::Get());
      Ref<SceneObject> camera = scene.Create("Main Camera");
      scene.hub().mainCameraPublic = camera->Add<Camera>();
      slow = camera->Add<SlowMotion>();
      ads = camera->Add<AdsManager>();
      ads->adUnitInterId = kUnit;
    }
    Run(1.0 / 60);
  }
  // Frames of at most 1/20 s of real time, the ad clock keeping pace.
  void Run(double seconds) {
    constexpr double kStep = 0.05;
    while (seconds > 1e-9) {
      const double dt = std::min(kStep, seconds);
      clock += dt;
      World::Get().Frame(float(dt));
      seconds -= dt;
    }
  }
  bool Showing() const { return AdService::Get().IsShowing(); }

  double clock = 0;
  Ref<SlowMotion> slow;
  Ref<AdsManager> ads;
};

TEST_F(AdsManagerTest, NoAdInAScenesFirst300RealSecondsEvenWhilePaused) {
  AdService::Get().Initialize({.key = "test"});
  BuildScene();
  slow->Pause();  // the cool-down runs in real time while the world stands still
  Run(299 - 1.0 / 60);
  ads->ShowAd();
  EXPECT_FALSE(Showing());
  Run(2);
  ads->ShowAd();
  EXPECT_TRUE(Showing());
  EXPECT_TRUE(slow->stopTime);
  EXPECT_EQ(ads->ticker, AdsManager::kCoolDownSeconds);
}

// The time on screen stands still for the cool-down; after the ad the world goes back to what the
// player chose, and the next ad waits 180 s.
TEST_F(AdsManagerTest, AfterAnAdTheNext180RealSecondsShowNone) {
  AdService::Get().Initialize({.key = "test"});
  BuildScene();
  Run(AdsManager::kFirstCoolDownSeconds + 1);
  ads->ShowAd();
  ASSERT_TRUE(Showing());
  Run(0.05);
  EXPECT_EQ(World::Get().time.timeScale, 0);
  Run(AdService::kShowSeconds + 0.45);
  EXPECT_FALSE(Showing());
  EXPECT_FALSE(ads->isStopped);
  EXPECT_FALSE(slow->stopTime);
  EXPECT_NEAR(ads->ticker, AdsManager::kCoolDownSeconds - 0.5f, 0.06f) << "the ad's time does not count";

  Run(AdsManager::kCoolDownSeconds - 1);
  EXPECT_TRUE(ads->isInterVideoAvailable()) << "the next one was loaded at the close";
  ads->ShowAd();
  EXPECT_FALSE(Showing());
  Run(1);
  ads->ShowAd();
  EXPECT_TRUE(Showing());
}

// A request while none is loaded leaves the cool-down run out, so the next request after a load
// shows one at once.
TEST_F(AdsManagerTest, ARequestWithNoAdLoadedWaitsForTheNextRequest) {
  AdService::Get().Initialize({.key = "test"});
  BuildScene();
  ads->ticker = 0;
  ads->ShowAd();  // the start's load has not completed yet
  EXPECT_FALSE(Showing());
  EXPECT_LE(ads->ticker, 0);
  Run(AdService::kLoadSeconds + 0.5);
  ads->ShowAd();
  EXPECT_TRUE(Showing());
}

// Without a key every load fails: the retries wait 2, 4, 8 ... s of game time, at most 64 s, and
// a successful load starts the count again.
TEST_F(AdsManagerTest, FailedLoadsAreRetriedAfterADoublingWait) {
  BuildScene();  // the first game scene initialises the service, with the build's (empty) key
  ASSERT_TRUE(AdService::Get().IsInitialized());
  Run(0.1);
  EXPECT_EQ(ads->retryInterAttempt, 1);
  const struct {
    double at;  // seconds since the first failure
    int attempts;
  } checks[] = {{1.8, 1}, {2.3, 2}, {5.7, 2}, {6.4, 3}, {13.6, 3}, {14.5, 4}};
  double now = 0;
  for (const auto& check : checks) {
    Run(check.at - now);
    now = check.at;
    EXPECT_EQ(ads->retryInterAttempt, check.attempts) << "at " << check.at << " s";
  }
  for (int failures : {1, 2, 3, 6, 7, 40})
    EXPECT_EQ(AdsManager::RetryDelay(failures), 1 << std::min(failures, 6));

  ads->OnInterstitialLoadedEvent(kUnit);
  EXPECT_EQ(ads->retryInterAttempt, 0);
  ads->OnInterstitialFailedEvent(kUnit, "no fill");
  EXPECT_EQ(ads->retryInterAttempt, 1) << "the next failure waits 2 s again";
}

// A later game scene finds the service running: it keeps an ad loaded for the earlier one, and
// asks for one when there is none (else that scene would never see an ad).
TEST_F(AdsManagerTest, ALaterSceneLoadsAnAdOnlyWhenNoneIsReady) {
  AdService::Get().Initialize({.key = "test"});
  Run(0.1);
  BuildScene();
  Run(AdService::kLoadSeconds + 0.5);
  EXPECT_TRUE(ads->isInterVideoAvailable()) << "the later scene asked for one";

  World::Get().Reset(7);  // the next scene
  BuildScene();
  EXPECT_TRUE(ads->isInterVideoAvailable()) << "the earlier ad is still there";
  EXPECT_NEAR(ads->ticker, AdsManager::kFirstCoolDownSeconds, 0.05f);
  EXPECT_EQ(ads->retryInterAttempt, 0);
}

}  // namespace
}  // namespace kb
