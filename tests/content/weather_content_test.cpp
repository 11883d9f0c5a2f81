/*
 * Loads the sandbox scene and drives its weather by messages and simulated time. One test sends
 * the weather button "ChangeMode" and follows the snow and rain containers, the ambient loop and
 * weatherID, all read through GlobalSetting; the other drops a snow pile into the tank and waits
 * for it to turn to water. The scene has to run for a moment before its objects are looked up, and
 * particle counts mean something once enough time has passed for flakes or drops to build up.
 */
#include "content/weather/weather_content.h"

#include <gtest/gtest.h>

#include "../core/core_fixture.h"
#include "core/global_setting.h"
#include "core/weather/change_weather.h"
#include "lib/sandbox_scene.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_system.h"

namespace kb {
namespace {

using WeatherContentTest = CoreTest;

// Flakes lying still on something: slower than any falling flake, and above the ground's top.
int RestingFlakes(const ParticleSystem& snow) {
  std::vector<Particle> flakes;
  snow.GetParticles(flakes);
  int resting = 0;
  for (const Particle& p : flakes)
    if (glm::length(p.velocity) < 0.05f && p.position.y > -0.01f) resting++;
  return resting;
}

// The sandbox's weather switch, driven the way its button drives it.
TEST_F(WeatherContentTest, ButtonBringsSnowThatSettlesThenRainAndBackToClear) {
  World& world = World::Get();
  RegisterSandboxScene(world, "Sandbox");
  world.LoadScene("Sandbox");
  RunFor(0.5);
  SceneObject* button = world.Find("Weather button");
  ASSERT_NE(button, nullptr);
  SceneObject* snow = GlobalSetting::snowContainer.Get();
  SceneObject* rain = GlobalSetting::rainContainer.Get();
  ASSERT_TRUE(snow && rain);
  EXPECT_FALSE(snow->ActiveSelf());
  // An ASSERT, since clip 1 is read by index below and a shorter list would be read past its end.
  ASSERT_EQ(GlobalSetting::ambientClips.size(), 3u);
  for (const AudioClip& clip : GlobalSetting::ambientClips)
    EXPECT_GT(clip.LengthSeconds(), 0) << "every mode has its loop";

  // Three presses make the full round: snow with clip 1, then rain with weatherID 2, then clear
  // with weatherID 0.
  button->Send("ChangeMode");
  EXPECT_TRUE(snow->ActiveSelf());
  EXPECT_EQ(GlobalSetting::ambientSource->clip, GlobalSetting::ambientClips[1]);
  RunFor(15);
  const ParticleSystem& flakes = *snow->Get<ParticleSystem>();
  EXPECT_GT(flakes.ParticleCount(), 500);
  EXPECT_LE(flakes.ParticleCount(), flakes.main.maxParticles);
  EXPECT_GT(RestingFlakes(flakes), 100) << "snow settles on the ground and the props";

  button->Send("ChangeMode");
  EXPECT_FALSE(snow->ActiveSelf());
  EXPECT_TRUE(rain->ActiveSelf());
  RunFor(2);
  EXPECT_GT(rain->Get<ParticleSystem>()->ParticleCount(), 100);
  EXPECT_EQ(GlobalSetting::weatherID, 2);

  button->Send("ChangeMode");
  EXPECT_FALSE(rain->ActiveSelf());
  EXPECT_EQ(GlobalSetting::weatherID, 0);
}

// The sandbox's tank is tagged water: a snow pile dropped into it turns to water as it enters.
TEST_F(WeatherContentTest, SnowPileDroppedIntoTheTankMelts) {
  World& world = World::Get();
  RegisterSandboxScene(world, "Sandbox");
  world.LoadScene("Sandbox");
  RunFor(0.1);
  SceneObject* tank = world.Find("Water");
  ASSERT_NE(tank, nullptr);
  // The Ref turns false once the pile is destroyed, which ends the loop early; otherwise it gives
  // up after 120 frames, two seconds of game time.
  Ref<SceneObject> pile = world.Instantiate(SnowPile(world), tank->Position() + Vec3(-2.5f, 2.5f, 0));
  for (int frame = 0; frame < 120 && pile; frame++) world.Frame(1 / 60.0f);
  EXPECT_FALSE(pile);
  EXPECT_NE(world.Find("Melt water(Clone)"), nullptr);
}

}  // namespace
}  // namespace kb
