/*
 * Checks which clip a HitSoundController plays on a contact, how loud, and when it stops. Most
 * tests build a Contact by hand and pass it to OnContactBegin or OnContactStay, which needs no
 * real collision; the friction test lets the physics make the contacts. The clip then tells which
 * pack of the camera's SoundController was picked. The last tests cover how sources are set up,
 * follow the time scale and are muffled by the zoom.
 */
#include "core/hit_sound_controller.h"

#include <gtest/gtest.h>

#include "../platform/audio_test_util.h"
#include "core/audio_pitch.h"
#include "core/camera_sound_effect.h"
#include "core/material_code.h"
#include "core/sound_controller.h"
#include "core_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/physics/contact.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"

namespace kb {
namespace {

using test::Tone;

constexpr int kPacks = 9;
constexpr float kFrame = 1.0f / 60;

// A camera whose SoundController has one distinct clip per pack and list, so that a source's clip
// tells which pack and list it came from.
class HitSoundTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Ref<SceneObject> cameraObject = World::Get().Create("Main Camera");
    GlobalSetting::mainCamera = cameraObject->Add<Camera>();
    controller = cameraObject->Add<SoundController>();
    // The tones run from 200 to 280, 300 to 380 and 400 to 480, so no two clips share a pitch.
    for (int i = 0; i < kPacks; i++)
      controller->pack.push_back({"pack",
                                  {Tone(200.0f + 10 * i, 0.5f)},
                                  {Tone(300.0f + 10 * i, 0.5f)},
                                  {Tone(400.0f + 10 * i, 0.5f)}});
  }

  // A sounding box at `position` whose collider has `material`, started.
  HitSoundController& Thing(const char* material, const char* tag = nullptr, Vec2 position = Vec2(0, 5)) {
    Ref<SceneObject> o = World::Get().Create("Thing");
    o->SetLocalPosition(Vec3(position, 0));
    if (tag) o->tag = Tag(tag);
    o->Add<Body>();
    o->Add<BoxCollider>().material.name = material;
    HitSoundController& hits = o->Add<HitSoundController>();
    // One frame lets the controller start, after which its source and frictionSource can be used.
    World::Get().Frame(kFrame);
    return hits;
  }
  // Builds the contact as seen from `own`, with the other object approaching straight down at
  // `speed`. Nothing has to touch in the world.
  static Contact Touch(HitSoundController& own, HitSoundController& other, float speed) {
    Contact c;
    c.collider = own.Get<BoxCollider>();
    c.otherCollider = other.Get<BoxCollider>();
    c.body = own.Get<Body>();
    c.otherBody = other.Get<Body>();
    c.relativeVelocity = Vec2(0, -speed);
    return c;
  }
  // Which impact pack the source plays, or -1 for none.
  int ImpactPack(const HitSoundController& h) const {
    if (!h.source->IsPlaying()) return -1;
    for (int i = 0; i < kPacks; i++)
      if (h.source->clip == controller->pack[i].softImpact[0]) return i;
    // Something plays, but it is no pack's soft impact; kept apart from -1 so that a wrong clip is
    // not taken for silence.
    return -2;
  }

  Ref<SoundController> controller;
};

TEST_F(HitSoundTest, ImpactsNeedSpeedOrSpinAndAMaterialOnBothSidesAndTakeTheirVolumeFromSpeed) {
  // The volume is speed / 20 with a cap of 0.3: 4 gives 0.2 and 0.5 gives 0.025, while 10 would
  // give 0.5 and is held at 0.3. At 0.5 the spin decides whether there is a sound at all.
  struct Case {
    const char* other;
    float speed, spin;
    int pack;  // -1: silent
    float volume;
  } cases[] = {
      {"nE", 0.5f, 150, 0, 0.025f},                                                     // slow but spinning
      {"nE", 40, 0, 0, 0.3f},                                                           // capped
      {"nE", 10, 0, 0, 0.3f},       {"nE", 4, 0, 0, 0.2f},     {"nE", 0.5f, 0, -1, 0},  // too gentle
      {"Flesh", 10, 0, -1, 0},      {"Default", 10, 0, -1, 0},                          // no material
  };
  float x = 0;
  for (const Case& c : cases) {
    x += 20;  // apart from the last case's bodies, which would touch these for real
    HitSoundController& wood = Thing("mA Wood", nullptr, Vec2(x, 5));
    HitSoundController& other = Thing(c.other, nullptr, Vec2(x + 5, 5));
    wood.rigidBody->SetAngularVelocity(c.spin);
    wood.OnContactBegin(Touch(wood, other, c.speed));
    // Pack 0 comes from the A of the object's own material; the E of the other side would have
    // given 4.
    EXPECT_EQ(ImpactPack(wood), c.pack) << c.other << " at " << c.speed;
    if (c.pack >= 0) {
      EXPECT_NEAR(wood.source->volume, c.volume, 1e-6f) << c.speed;
    }
  }
}

TEST_F(HitSoundTest, MetalImpactsFollowTheTagWhileFrictionAndBulletsFollowTheLetter) {
  struct Case {
    const char* tag;
    int impactPack;
  } cases[] = {{"Mechanic", 1}, {"Weapon", 2}, {"MelleeWeapon", 3}, {"Bound", 6}, {nullptr, 6}};
  // Each round moves 20 along x, so the objects of one case stay clear of those of the case
  // before.
  float x = 0;
  for (const Case& c : cases) {
    x += 20;
    // The letter E stands for pack 4 in each case, so an impact pack of 1, 2, 3 or 6 can only come
    // from the tag rule.
    HitSoundController& metal = Thing("hE Metal", c.tag, Vec2(x, 5));
    HitSoundController& ground = Thing("nA", nullptr, Vec2(x + 5, 5));
    metal.OnContactBegin(Touch(metal, ground, 10));
    EXPECT_EQ(ImpactPack(metal), c.impactPack) << (c.tag ? c.tag : "untagged");

    HitSoundController& bullet = Thing("hA", "Bullet", Vec2(x + 9, 5));
    // The metal's own source plays the bullet clip, taken from pack 4 by the letter whatever the
    // metal's tag, and at a fixed volume since there is no speed to derive it from.
    metal.OnContactBegin(Touch(metal, bullet, 0));  // a bullet needs no speed
    EXPECT_EQ(metal.source->clip, controller->pack[4].bulletImpact[0]);
    EXPECT_FLOAT_EQ(metal.source->volume, HitSoundController::kBulletVolume);

    // The index is unwrapped without a check, which holds because the E in "hE Metal" names a
    // pack.
    metal.PlayFriction(*SoundPackIndex(*metal.Get<BoxCollider>()), 3);
    EXPECT_EQ(metal.frictionSource->clip, controller->pack[4].friction[0]);
  }
}

// Materials whose second letter names no pack ("Flesh", "Ground", a pack past the end) and packs
// with empty lists play nothing, fail nothing, and leave a playing sound alone.
TEST_F(HitSoundTest, MissingPacksAndEmptyListsPlayNothing) {
  // With these lists empty, "mA" below finds a pack that exists but has nothing to play, unlike
  // the other three materials, which find no pack.
  controller->pack[0].softImpact.clear();
  controller->pack[0].friction.clear();
  HitSoundController& other = Thing("nE", nullptr, Vec2(5, 5));
  float x = 0;
  for (const char* material : {"Flesh", "Ground", "mZ", "mA"}) {
    HitSoundController& h = Thing(material, nullptr, Vec2(x += 20, 5));
    h.OnContactBegin(Touch(h, other, 10));
    // The play methods are also called directly, with indices below 0, far beyond the end and,
    // with kPacks, exactly one past the last pack.
    h.PlayImpact(99, 10);
    h.PlayImpact(-1, 10);
    h.PlayBulletImpact(kPacks);
    h.PlayFriction(1000, 10);
    h.OnContactStay(Touch(h, other, 10));
    EXPECT_FALSE(h.source->IsPlaying()) << material;
    EXPECT_FALSE(h.frictionSource->IsPlaying()) << material;
  }
  // A sound already playing is not cut off by an empty list.
  HitSoundController& h = Thing("mB", nullptr, Vec2(x += 20, 5));
  // Pack 1 still has its clip, so this starts a sound; the call for the emptied pack 0 must then
  // leave it running.
  h.PlayImpact(1, 10);
  h.PlayImpact(0, 10);
  EXPECT_EQ(ImpactPack(h), 1);
}

TEST_F(HitSoundTest, FrictionLoopsWhileSlidingAndStopsWhenSlowOrApart) {
  Ref<SceneObject> ground = World::Get().Create("Ground");
  BoxCollider& floor = ground->Add<BoxCollider>();  // no body: static ground always rubs
  floor.size = Vec2(100, 1);
  floor.material.name = "nE";
  HitSoundController& crate = Thing("mA Wood", nullptr, Vec2(0, 1));
  // Half a second for the crate to come to rest, so that later friction comes from the push alone.
  for (int i = 0; i < 30; i++) World::Get().Frame(kFrame);  // settles on the floor
  EXPECT_FALSE(crate.frictionSource->IsPlaying()) << "resting makes no friction";

  crate.rigidBody->SetVelocity(Vec2(6, 0));
  World::Get().Frame(kFrame);
  AudioSource& loop = *crate.frictionSource;
  EXPECT_TRUE(loop.IsPlaying());
  EXPECT_TRUE(loop.loop);
  EXPECT_EQ(loop.clip, controller->pack[0].friction[0]);
  // The speed is read after the frame, when rubbing has already slowed the crate a little, hence
  // the tolerance. At the full 6 the volume would be 6 / 20 = 0.3, just at the cap.
  EXPECT_NEAR(loop.volume, std::min(glm::length(crate.rigidBody->Velocity()) / 20, 0.3f), 0.02f);

  // Gives the crate up to 240 frames, or 4 s, to slow down; the limit keeps the test from hanging
  // if it never does.
  for (int i = 0; i < 240 && glm::length(crate.rigidBody->Velocity()) > 0.05f; i++)
    World::Get().Frame(kFrame);
  EXPECT_FALSE(loop.IsPlaying()) << "slowed down";
  EXPECT_FALSE(loop.loop);

  crate.rigidBody->SetVelocity(Vec2(6, 0));
  World::Get().Frame(kFrame);
  // Without a running loop here, the silence checked after the lift would prove nothing.
  ASSERT_TRUE(loop.IsPlaying());
  crate.Object().SetPosition(Vec2(crate.Object().Position().x, 10));  // lifted off: the contact ends
  World::Get().Frame(kFrame);
  EXPECT_FALSE(loop.IsPlaying()) << "apart";
}

TEST_F(HitSoundTest, ItReplacesTheSourcesOnItsObjectKeepsAChildsAndRoutesThemToTheEffects) {
  Ref<SceneObject> o = World::Get().Create("Thing");
  o->Add<Body>();
  AudioSource& old = o->Add<AudioSource>();
  // Watches the old source, which the controller removes when it starts; the plain reference `old`
  // must not be used after that frame.
  Ref<AudioSource> oldRef(old);
  Ref<SceneObject> child = World::Get().Create("Voice");
  child->SetParent(o);
  AudioSource& childSource = child->Add<AudioSource>();
  HitSoundController& h = o->Add<HitSoundController>();
  // Both fields are filled before the first frame, so the start finds one source on its own
  // object, which it replaces, and one on a child, which it keeps.
  h.source = &old;
  h.frictionSource = &childSource;
  World::Get().Frame(kFrame);
  EXPECT_FALSE(oldRef) << "removed";
  EXPECT_EQ(o->GetAll<AudioSource>().size(), 1u);
  EXPECT_EQ(h.source.Get(), o->Get<AudioSource>());
  EXPECT_EQ(h.frictionSource.Get(), &childSource);
  for (AudioSource* s : {h.source.Get(), h.frictionSource.Get()}) {
    EXPECT_EQ(s->output, MixerGroup::Effects);
    EXPECT_EQ(s->spatialBlend, 1);
    EXPECT_EQ(s->minDistance, HitSoundController::kMinDistance);
  }
}

// Every world sound follows the time scale: slower in slow motion, held at 0.
TEST_F(HitSoundTest, SoundsTakeTheTimeScaleAsTheirPitch) {
  HitSoundController& h = Thing("mA");
  Ref<SceneObject> o = World::Get().Create("Sounds");
  AudioSource& plain = o->Add<AudioSource>();
  o->Add<AudioAutoPitch>();
  o->Add<SoundEmmiter>();
  Ref<SceneObject> oneShot = World::Get().Create("One shot");
  AudioSource& shot = oneShot->Add<AudioSource>();
  // The clip has to outlast the three frames below, or DestroyAfterSound would remove the object
  // and leave `shot` dangling.
  shot.clip = Tone(300, 5);
  shot.Play();
  oneShot->Add<DestroyAfterSound>();
  // 1 comes after 0 to show that a held sound picks up its pitch again.
  for (float scale : {0.1f, 0.0f, 1.0f}) {
    World::Get().time.timeScale = scale;
    World::Get().Frame(kFrame);
    EXPECT_EQ(h.source->pitch, scale);
    EXPECT_EQ(h.frictionSource->pitch, scale);
    EXPECT_EQ(plain.pitch, scale);
    EXPECT_EQ(shot.pitch, scale);
  }
}

TEST_F(HitSoundTest, ZoomingOutMufflesTheEffectsOnTheirOwnParameter) {
  GlobalSetting::mainCamera->Object().Add<CameraSoundEffect>();
  Mixer::Get().SetFloat("EffectsLowPass", 8000);  // a level's own cut-off stays as it is
  // Above size 1 the cut-off is 22000 / size, so 5 gives 4400 and 10 gives 2200. Sizes up to 1,
  // zero and NaN leave it fully open at 22000.
  struct Case {
    float size, cutOff;
  } cases[] = {{0.5f, 22000}, {1, 22000}, {5, 4400}, {10, 2200}, {0, 22000}, {std::nanf(""), 22000}};
  for (const Case& c : cases) {
    GlobalSetting::mainCamera->orthographicSize = c.size;
    World::Get().Frame(kFrame);
    // The two parameter names differ only in the case of one letter: "EffectsLowpass" belongs to
    // the zoom and "EffectsLowPass" to the level. The lower one is applied, so size 5 gives 4400
    // and size 1 gives the level's 8000.
    EXPECT_NEAR(Param("EffectsLowpass"), c.cutOff, 0.5f) << c.size;
    EXPECT_EQ(Param("EffectsLowPass"), 8000);
    EXPECT_NEAR(Mixer::Get().AppliedLowPassHz(MixerGroup::Effects), std::min(c.cutOff, 8000.0f), 0.5f);
  }
}

}  // namespace
}  // namespace kb
