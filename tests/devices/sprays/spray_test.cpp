/*
 * Drives Spray on a hand-built sprayer: a test writes activationInput, the effect's name or
 * colour, or the detector's flag, runs a frame, and reads the result from thisEffect and the sound
 * sources. SetUp makes the two effect templates first, because the sprayer's fields refer to them.
 * An effect that has been switched off lives on until its particles are gone and is kept as
 * thisEffect for that time. Tests that need a newly created effect therefore destroy the old one
 * and run a frame before they switch on again.
 */
#include "devices/sprays/spray.h"

#include <gtest/gtest.h>

#include "../../platform/world_fixture.h"
#include "core/effects/particle_effect.h"
#include "core/effects/particle_helpers.h"
#include "core/splash.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"

namespace kb {
namespace {

// The particle system and the ParticleColorSet both start with it. Its alpha of 0.5 is the value
// that has to survive every tint.
const Color kTemplateColor(0.2f, 0.4f, 0.9f, 0.5f);

// A sprayer at the origin with its nozzle at (1, 0), an ordinary and an under-water effect (told
// apart by name), and the three sound sources.
class SprayTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    World& world = World::Get();
    above = MakeEffect("Above", "Extinguish");
    below = MakeEffect("Below", "");
    sprayer = world.Create("Sprayer");
    sprayer->Add<Body>().SetGravityScale(0);
    Ref<SceneObject> nozzle = world.Create("Nozzle", sprayer);
    nozzle->SetLocalPosition(Vec3(1, 0, 0));
    spray = &sprayer->Add<Spray>();
    spray->sprayEffect = above;
    spray->sprayTransform = nozzle;
    spray->loopSource = Source("Loop");
    spray->startSource = Source("Start");
    spray->stopSource = Source("Stop");
  }

  static Template MakeEffect(const char* name, const char* effectName) {
    World& world = World::Get();
    // Built dormant and handed over as a template, so what the tests see spraying is a copy that
    // Spray made.
    Ref<SceneObject> root = world.CreateDormant(name);
    ParticleSystem& system = root->Add<ParticleSystem>();
    system.main.startColor = kTemplateColor;
    system.main.stopAction = StopAction::Destroy;
    // Particles live 0.2 s, which is 12 frames of 1/60 s. With StopAction::Destroy above, a
    // stopped effect is therefore gone well within the 60 frames a test waits for it.
    system.main.startLifetime = 0.2f;
    root->Add<ParticleEffect>().effectName = effectName;
    ParticleColorSet& colors = root->Add<ParticleColorSet>();
    colors.particleSystems = {Ref<ParticleSystem>::FromHandle(system.GetHandle())};
    colors.color = kTemplateColor;
    return world.MakeTemplate(root);
  }

  Ref<AudioSource> Source(const char* name) {
    AudioSource& source = World::Get().Create(name, sprayer)->Add<AudioSource>();
    // Only the source named "Loop" repeats; the start and stop sounds play through once.
    source.loop = std::string(name) == "Loop";
    source.clip = AudioClip::CreateQuiet(4410, 1, 44100, name);
    return Ref<AudioSource>::FromHandle(source.GetHandle());
  }

  Splash& AddSplash() {
    Splash& splash = sprayer->Add<Splash>();
    // Spray gets its detector only through this reference; until a test calls AddSplash the field
    // stays unset, which is a case of its own.
    spray->splash = Ref<Splash>::FromHandle(splash.GetHandle());
    return splash;
  }

  void Frames(int n) {
    for (int i = 0; i < n; i++) World::Get().Frame(1.0f / 60);
  }
  std::string EffectKind() const {
    // A copy's name begins with its template's, so the first five letters give "Above" or "Below";
    // "none" means that no effect is alive.
    return spray->thisEffect ? spray->thisEffect->name.substr(0, 5) : std::string("none");
  }
  // Needs a live effect, as does EffectName below; check thisEffect or run a spraying frame first.
  Color EffectColor() const { return spray->thisEffect->Get<ParticleSystem>()->main.startColor.min; }
  std::string EffectName() const { return spray->thisEffect->Get<ParticleEffect>()->effectName; }

  Template above, below;
  Ref<SceneObject> sprayer;
  Spray* spray = nullptr;
};

TEST_F(SprayTest, ActiveTogglesBetweenExactlyZeroAndOne) {
  // Only an input of exactly 0 switches on. 0.5 and -1 both count as on already and go to 0.
  const struct { float before, after; } cases[] = {{0, 1}, {1, 0}, {0.5f, 0}, {-1, 0}};
  for (const auto& c : cases) {
    spray->activationInput = c.before;
    EXPECT_EQ(sprayer->Send("Active"), 1);
    EXPECT_EQ(spray->activationInput, c.after) << c.before;
  }
}

TEST_F(SprayTest, SpraysAtTheNozzleWhileOnAndLetsTheStoppedEffectEndByItself) {
  spray->activationInput = 1;
  Frames(1);
  ASSERT_TRUE(spray->thisEffect);
  // The effect is placed at the nozzle, but its parent is the sprayer itself.
  EXPECT_EQ(spray->thisEffect->Parent().Get(), sprayer.Get());
  EXPECT_NEAR(spray->thisEffect->Position().x, 1, 1e-5f);
  EXPECT_TRUE(spray->isShootingLate);
  EXPECT_TRUE(spray->loopSource->IsPlaying());
  Ref<SceneObject> first = spray->thisEffect;
  Frames(5);
  EXPECT_EQ(spray->thisEffect, first) << "one effect for as long as it sprays";

  spray->activationInput = 0;
  Frames(1);
  EXPECT_FALSE(spray->isShootingLate);
  EXPECT_FALSE(spray->loopSource->IsPlaying());
  ASSERT_TRUE(first) << "stopped, not destroyed";
  // The object outlives the stop because particles already emitted still have to run out.
  EXPECT_FALSE(first->Get<ParticleSystem>()->IsPlaying());

  // Switched on again while the stopped effect still lives: it is not restarted.
  spray->activationInput = 1;
  Frames(1);
  // The reference to the old effect still holds, so no second one is made, and for these frames
  // the sprayer is on without emitting.
  EXPECT_EQ(spray->thisEffect, first);
  EXPECT_FALSE(first->Get<ParticleSystem>()->IsPlaying());
  // Once its last particles are gone it removes itself, and a new one takes over.
  Frames(60);
  ASSERT_TRUE(spray->thisEffect);
  EXPECT_NE(spray->thisEffect, first);
  EXPECT_TRUE(spray->thisEffect->Get<ParticleSystem>()->IsPlaying());
}

TEST_F(SprayTest, ColourAndNameReachTheLiveEffectAndEveryLaterOne) {
  // No colour keeps the template's, and the template's name stays when the spray names none.
  spray->activationInput = 1;
  Frames(1);
  EXPECT_EQ(EffectColor(), kTemplateColor);
  EXPECT_EQ(EffectName(), "Extinguish");

  // Set while spraying: tinted at once (the alpha is the system's own).
  spray->effectColor = Color(1, 0, 0, 43 / 255.0f);
  spray->SetColor();
  // The requested alpha of 43/255, about 0.17, is dropped: red, green and blue come from
  // effectColor, while alpha stays at 0.5.
  EXPECT_EQ(EffectColor(), Color(1, 0, 0, kTemplateColor.a));

  // Set while idle: nothing to change now; the next effect takes both at creation.
  spray->activationInput = 0;
  Frames(1);
  // Without this the stopped effect would still be alive and be kept, and the new name and colour
  // would not be tried on a newly created one.
  World::Get().Destroy(spray->thisEffect);
  Frames(1);
  spray->effectName = "HealPx";
  spray->effectColor = Color(0, 1, 0, 1);
  spray->SetEffect();
  spray->SetColor();
  spray->activationInput = 1;
  Frames(1);
  EXPECT_EQ(EffectName(), "HealPx");
  EXPECT_EQ(EffectColor(), Color(0, 1, 0, kTemplateColor.a));
}

TEST_F(SprayTest, ChoosesTheUnderWaterEffectByDetectorOrByWaterAtAFrozenNozzle) {
  Ref<SceneObject> pond = World::Get().Create("Pond");
  pond->SetLayer(9);
  pond->SetLocalPosition(Vec3(1, 0, 0));
  BoxCollider& water = pond->Add<BoxCollider>();
  water.isTrigger = true;
  // The square spans 0.75 to 1.25 in x, so it covers the nozzle at (1, 0) but not the sprayer's
  // centre at the origin.
  water.size = Vec2(0.5f);

  const struct {
    const char* name;
    bool underWaterTemplate, detector, detectorUnderWater, frozen, nozzleInWater;
    const char* effect;
  } cases[] = {
      {"no detector: always under water", true, false, false, false, false, "Below"},
      {"detector says under water", true, true, true, false, false, "Below"},
      {"detector says dry", true, true, false, false, true, "Above"},
      {"frozen with its nozzle in water", true, true, false, true, true, "Below"},
      {"frozen in the dry", true, true, false, true, false, "Above"},
      {"no under-water template", false, true, true, true, true, "Above"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    spray->underWaterSprayEffect = c.underWaterTemplate ? below : Template();
    // All cases share one sprayer, so the detector is added once and then kept for the cases that
    // follow.
    if (c.detector && !spray->splash) AddSplash();
    if (!c.detector && spray->splash) {
      World::Get().Destroy(Ref<Component>(spray->splash));
      spray->splash = {};
    }
    if (spray->splash) spray->splash->isUnderWater = c.detectorUnderWater;
    // A static body is what makes the sprayer count as frozen. Its nozzle then decides by overlap
    // with the pond, and the detector's flag is overruled.
    sprayer->Get<Body>()->SetType(c.frozen ? BodyType::Static : BodyType::Dynamic);
    pond->SetActive(c.nozzleInWater);
    // Set to the same value as the detector, so that a case starts without a change of water state
    // and tests only the choice at switch-on.
    spray->lastWaterCondition = c.detectorUnderWater;
    spray->activationInput = 1;
    Frames(1);
    EXPECT_EQ(EffectKind(), c.effect);
    World::Get().Destroy(spray->thisEffect);
    // Destroying the effect, clearing the reference and running a frame switched off leave nothing
    // for the next case to keep using.
    spray->thisEffect = {};
    spray->activationInput = 0;
    Frames(1);
  }
}

TEST_F(SprayTest, CrossingTheSurfaceWhileSprayingSwapsTheEffectOnce) {
  spray->underWaterSprayEffect = below;
  Splash& splash = AddSplash();
  spray->activationInput = 1;
  Frames(1);
  EXPECT_EQ(EffectKind(), "Above");
  splash.isUnderWater = true;
  Frames(1);
  EXPECT_EQ(EffectKind(), "Below");
  Ref<SceneObject> underWater = spray->thisEffect;
  Frames(3);
  // The flag is still true during these frames. The same object shows that the swap follows the
  // change of the flag and is not repeated while it stays set.
  EXPECT_EQ(spray->thisEffect, underWater);
  splash.isUnderWater = false;
  Frames(1);
  EXPECT_EQ(EffectKind(), "Above");
}

TEST_F(SprayTest, AMirroredSprayerSpraysBackwardsWithAnUnmirroredEffectOfItsSize) {
  sprayer->SetLocalScale(Vec3(-2, 2, 1));
  spray->activationInput = 1;
  Frames(1);
  // The sprayer's scale of (-2, 2, 1) reaches the effect without its sign, as (2, 2, 1).
  EXPECT_EQ(spray->thisEffect->LocalScale(), Vec3(2, 2, 1));
  // The nozzle's local x of 1 times the scale of -2 gives a world x of -2.
  EXPECT_NEAR(spray->thisEffect->Position().x, -2, 1e-4f) << "the nozzle is on the mirrored side";
}

}  // namespace
}  // namespace kb
