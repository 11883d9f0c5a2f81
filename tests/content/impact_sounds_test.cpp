#include "content/impacts/impact_sounds.h"

#include <gtest/gtest.h>

#include "../core/core_fixture.h"
#include "../platform/audio_test_util.h"
#include "content/physics_materials.h"
#include "core/hit_sound_controller.h"
#include "core/material_code.h"
#include "core/slow_motion.h"
#include "core/sound_controller.h"
#include "lib/sandbox_scene.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"

namespace kb {
namespace {

constexpr float kFrame = 1.0f / 60;

bool Contains(const std::vector<AudioClip>& clips, const AudioClip& clip) {
  return std::find(clips.begin(), clips.end(), clip) != clips.end();
}

// The sandbox with its real packs. Nobody can listen to a test, so each frame also mixes its share
// of output through the mixer, and the test reads the levels.
class ImpactSoundsTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    RegisterSandboxScene(World::Get(), "Sandbox");
    World::Get().LoadScene("Sandbox");
    World::Get().Frame(kFrame);
    // The tests listen to impacts alone, not to the weather's ambient loop.
    if (AudioSource* ambient = GlobalSetting::ambientSource.Get()) ambient->Stop();
    controller = SoundController::OfMainCamera();
    ASSERT_NE(controller, nullptr);
  }
  // Runs frames for `seconds`; returns the loudest sample mixed meanwhile.
  float Run(float seconds) {
    float peak = 0;
    std::vector<float> out(size_t(kFrame * Mixer::kSampleRate) * Mixer::kChannels);
    for (float t = 0; t < seconds; t += kFrame) {
      World::Get().Frame(kFrame);
      Mixer::Get().Render(out);
      peak = std::max(peak, test::Peak(out));
    }
    return peak;
  }
  std::vector<HitSoundController*> Props(const char* name) const {
    std::vector<HitSoundController*> found;
    for (const Ref<SceneObject>& root : World::Get().Roots())
      if (root->name == name) found.push_back(root->Get<HitSoundController>());
    return found;
  }

  SoundController* controller = nullptr;
};

TEST_F(ImpactSoundsTest, EveryPackTheMaterialsNameHasClipsAndTheHubHasTheMaterials) {
  for (const PhysicsMaterial& material : GamePhysicsMaterials()) {
    ASSERT_GE(material.name.size(), 2u);
    int index = material.name[1] - 'A';
    ASSERT_LT(index, int(controller->pack.size())) << material.name;
    const SoundPack& pack = controller->pack[index];
    EXPECT_FALSE(pack.softImpact.empty() || pack.bulletImpact.empty() || pack.friction.empty())
        << material.name;
  }
  for (int metalPack : {1, 2, 3, 6}) EXPECT_FALSE(controller->pack[metalPack].softImpact.empty());
  EXPECT_GE(controller->stabPack.size(), 1u);
  EXPECT_GE(controller->fastBurn.size(), 3u);
  EXPECT_EQ(GlobalSetting::physicMaterials, GamePhysicsMaterials());
  for (const PhysicsMaterial& material : GamePhysicsMaterials()) EXPECT_NE(material.name, "");
}

// Falling crates knock like wood, the beam clangs like metal, and the mix never clips.
TEST_F(ImpactSoundsTest, PropsSoundTheirMaterialsWhenTheyLand) {
  const SoundPack& wood = controller->pack[int(SoundPackId::Wood)];
  const SoundPack& metal = controller->pack[int(SoundPackId::Metal)];
  float peak = Run(3);
  EXPECT_GT(peak, 0.02f);
  EXPECT_LT(peak, 1.0f);
  int knocks = 0;
  for (HitSoundController* crate : Props("Crate(Clone)"))
    knocks += Contains(wood.softImpact, crate->source->clip);
  EXPECT_GE(knocks, 3) << "the four dropped crates land";
  HitSoundController* beam = Props("Steel beam(Clone)").at(0);
  EXPECT_TRUE(Contains(metal.softImpact, beam->source->clip));
  EXPECT_LT(Run(2), peak / 4) << "the pile has settled and gone quiet";
}

// A crate pushed along the ground scrapes on a loop while it slides, and falls silent when it stops.
TEST_F(ImpactSoundsTest, ACrateSlidingAlongTheGroundScrapes) {
  Run(4);
  HitSoundController* crate = nullptr;  // one of the bottom row, resting on the ground
  for (HitSoundController* c : Props("Crate(Clone)"))
    if (c->Object().Position().y < 0.6f &&
        (!crate || c->Object().Position().x > crate->Object().Position().x))
      crate = c;
  ASSERT_NE(crate, nullptr);
  float quiet = Run(0.5f);
  crate->rigidBody->SetVelocity(Vec2(7, 0));
  World::Get().Frame(kFrame);
  AudioSource& loop = *crate->frictionSource;
  EXPECT_TRUE(loop.IsPlaying());
  EXPECT_TRUE(Contains(controller->pack[int(SoundPackId::Wood)].friction, loop.clip));
  float sliding = Run(0.3f);
  EXPECT_GT(sliding, 4 * quiet + 0.005f);
  Run(3);
  EXPECT_FALSE(loop.IsPlaying());
}

// Slow motion lowers the pitch of every hit sound: a voice advances at the time scale.
TEST_F(ImpactSoundsTest, SlowMotionLowersThePitch) {
  Run(3);
  SlowMotion* slow = GlobalSetting::mainCamera->Get<SlowMotion>();
  ASSERT_NE(slow, nullptr);
  slow->ToggleSlow();
  Run(1.5f);
  const float scale = World::Get().time.timeScale;
  ASSERT_LT(scale, 0.5f);
  HitSoundController* crate = Props("Crate(Clone)").at(0);
  EXPECT_EQ(crate->source->pitch, scale);
  crate->PlayImpact(int(SoundPackId::Wood), 10);
  std::vector<float> out(size_t(0.1f * Mixer::kSampleRate) * Mixer::kChannels);
  Mixer::Get().Render(out);
  EXPECT_NEAR(crate->source->GetTime(), 0.1f * scale, 0.01f);
}

}  // namespace
}  // namespace kb
