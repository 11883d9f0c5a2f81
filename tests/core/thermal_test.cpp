// The object component's thermal model: relaxation, the shader values it drives, ignition, fire
// immunity, contacts, water and fire over a whole human.
#include <gtest/gtest.h>

#include "../platform/world_fixture.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "core/sound_controller.h"
#include "living/human_controller.h"
#include "living/whole_human.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/picture.h"

namespace kb {

namespace {

// One fixed step, so that frame counts convert to seconds: 60 frames make one second.
constexpr float kFrame = 1 / 60.0f;

class ThermalTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // These statics outlive a world, so they are cleared before a test as well as after it, or a
    // template from an earlier test could leak in.
    GlobalSetting::ResetStatics();
    // A bare fire effect: a flame system that destroys its object once stopped and empty.
    Ref<SceneObject> fire = World::Get().CreateDormant("Fire");
    ParticleSystem& flames = fire->Add<ParticleSystem>();
    flames.main.playOnCreate = false;
    // Short enough that a stopped fire is empty after 0.2 s and removes itself, which the immunity
    // test relies on when it finds thisFire gone.
    flames.main.startLifetime = 0.2f;
    flames.main.stopAction = StopAction::Destroy;
    GlobalSetting::fireEffect = World::Get().MakeTemplate(fire);
  }
  void TearDown() override {
    GlobalSetting::ResetStatics();
    WorldTest::TearDown();
  }
  // A resting object: a collider and Properties, no body, a sprite of `pixels` at `ppu`.
  static Properties& Thing(const char* name = "Thing", Vec2 at = Vec2(0), int pixels = 50, float ppu = 50) {
    Ref<SceneObject> o = World::Get().Create(name);
    o->SetPosition(at);
    o->Add<SpriteRenderer>().sprite =
        Sprite::FromPicture(Picture(pixels, pixels, Color32{200, 150, 90, 255}), {0.5f, 0.5f}, ppu);
    // The collider stays 1 unit wide whatever the sprite's size, so pixels and ppu vary the
    // picture without changing what the object touches.
    o->Add<BoxCollider>().size = Vec2(1);
    return o->Add<Properties>();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; i++) World::Get().Frame(kFrame);
  }
  // Adding 0.5 rounds to the nearest frame. The division can land just below a whole number, and
  // plain truncation would then lose a frame.
  static void RunFor(float seconds) { Frames(int(seconds / kFrame + 0.5f)); }
  static float Value(const Properties& p, const char* name) { return p.thisMaterial->GetFloat(name); }
};

// The drift towards the environment's 20 degrees is proportional to the gap but capped. From 22
// the gap of 2 decays to 2 / e = 0.74 in a second. From 1000 the cap allows a loss of just 5.3,
// and from -100 a gain of just 0.3.
TEST_F(ThermalTest, RelaxesAtMostFiveAndAThirdDegreesASecondWarmAndAThirdOfOneFrozen) {
  struct Case {
    float start, afterOneSecond;
  } cases[] = {{1000, 994.7f}, {-100, -99.7f}, {20, 20}, {22, 20 + 2 * std::exp(-1.0f)}};
  for (const Case& c : cases) {
    Properties& p = Thing();
    Frames(1);
    // Both fields are set together so that the new value does not count as a sudden jump; 1000
    // against a last value of 20 would set the object alight and spoil the measurement.
    p.temperature = p.lastTemperature = c.start;
    RunFor(1);
    EXPECT_NEAR(p.temperature, c.afterOneSecond, 0.02f) << "from " << c.start;
  }
}

// The glowing cases fit (temperature - 500) / 800: 900 gives 0.5 and 1700 gives 1.5, while 400
// would be negative and stays at 0. Frost is already at 0.43 one degree below zero and is full at
// -30, beyond which it no longer grows.
TEST_F(ThermalTest, GlowAndFrostFollowTheTemperature) {
  struct Case {
    float temperature, intensity, freeze;
  } cases[] = {{900, 0.5f, 0}, {1700, 1.5f, 0}, {400, 0, 0}, {-1, 0, 0.4333f}, {-30, 0, 1}, {-100, 0, 1}};
  for (const Case& c : cases) {
    Properties& p = Thing();
    Frames(1);
    p.temperature = c.temperature;
    // One frame is enough for the shader values to follow. Relaxation in that time is at most
    // about 0.09 degrees (5.33 / 60), far inside the tolerance.
    Frames(1);
    EXPECT_NEAR(Value(p, "_Intensivity"), c.intensity, 0.01f) << c.temperature;
    EXPECT_NEAR(Value(p, "_FreezeScale"), c.freeze, 0.01f) << c.temperature;
  }
}

// The jump is counted from the resting 20 degrees: 200 is a jump of 180 and ignites, while 170 is
// exactly 150, which is not yet more than the limit.
TEST_F(ThermalTest, AJumpOfMoreThanOneHundredAndFiftyDegreesSetsItAlight) {
  Properties& jumped = Thing("Jumped");
  // The objects stand 5 units apart so that they do not touch; a burning neighbour would pass its
  // fire on and hide the result.
  Properties& warmed = Thing("Warmed", Vec2(5, 0));
  Properties& fireproof = Thing("Fireproof", Vec2(10, 0));
  fireproof.canBurn = false;
  Frames(1);
  // Here lastTemperature is deliberately left at its old value, since the difference between the
  // two is what is tested.
  jumped.temperature = 200;
  warmed.temperature = 170;
  fireproof.temperature = 200;
  Frames(1);
  EXPECT_TRUE(jumped.isOnFire);
  EXPECT_TRUE(jumped.thisFire);
  EXPECT_FALSE(warmed.isOnFire);
  EXPECT_FALSE(fireproof.isOnFire);
}

TEST_F(ThermalTest, BurningHeatsAndCharsThenABurntOutFireDiesAndStaysOut) {
  Properties& p = Thing();
  Frames(1);
  p.Ignite();
  RunFor(1);
  EXPECT_NEAR(p.BurnScale(), 0.02f, 0.002f);
  EXPECT_GT(p.temperature, 20 + 30);
  // A second of burning chars just 0.02, so the rest is added by hand to reach the burnt-out state
  // without a long run.
  p.Burn(1);
  EXPECT_EQ(p.BurnScale(), 1);
  RunFor(11);  // the flames shrink by 0.1 a second from their size of 1
  EXPECT_FALSE(p.isOnFire);
  // Longer than the five seconds of immunity, so the refusal below can come only from the object
  // being burnt out.
  RunFor(6);
  p.Ignite();
  EXPECT_FALSE(p.isOnFire) << "a burnt-out object cannot burn again";
}

// The immunity used to be counted only while the temperature moved, so an object put out at rest
// never burnt again.
TEST_F(ThermalTest, PutOutItIsImmuneForFiveSecondsEvenAtRest) {
  Properties& p = Thing();
  Frames(1);
  p.Ignite();
  Frames(1);
  p.Extinguish();
  EXPECT_FALSE(p.isOnFire);
  EXPECT_FLOAT_EQ(p.fireTicker, Properties::kFireImmunity);
  // Putting both values at the environment's temperature removes any movement, which makes this
  // the resting case.
  p.temperature = p.lastTemperature = GlobalSetting::envorimentTemperature;
  // 4.5 s leaves half a second of immunity; the further second below brings the total to 5.5 s and
  // past its end.
  RunFor(4.5f);
  p.Ignite();
  EXPECT_FALSE(p.isOnFire) << "still immune";
  RunFor(1);
  EXPECT_EQ(p.fireTicker, 0);
  EXPECT_FALSE(p.thisFire) << "the stopped effect removed itself";
  p.Ignite();
  EXPECT_TRUE(p.isOnFire);
}

TEST_F(ThermalTest, ColdPutsAFireOut) {
  Properties& p = Thing();
  Frames(1);
  p.Ignite();
  Frames(1);
  // One frame at -5 degrees has to end the fire without a call to Extinguish.
  p.temperature = -5;
  Frames(1);
  EXPECT_FALSE(p.isOnFire);
}

// What counts is the size in units, not pixels: 100 px at 100 per unit and 50 px at 50 per unit
// are both 1 unit and burn alike. The 0.32 and 0.16 unit sprites get the lowest rate, 1. In these
// cases the particle limit is four times the rate, 1 to 4 and 7 to 28, and the flame's Y size is
// half its base size.
TEST_F(ThermalTest, TheFireSizeFollowsTheSprite) {
  struct Case {
    int pixels;
    float ppu, rate;
    int maxParticles;
    float size;
  } cases[] = {{32, 100, 1, 4, 0.5f}, {100, 100, 7, 28, 1}, {50, 50, 7, 28, 1}, {8, 50, 1, 4, 0.4f}};
  for (const Case& c : cases) {
    Properties& p = Thing("Sized", Vec2(0), c.pixels, c.ppu);
    Frames(1);
    p.Ignite();
    // Read straight after Ignite with no frame between, so the effect must be created and sized
    // within that call.
    ParticleSystem* flames = p.thisFire ? p.thisFire->Get<ParticleSystem>() : nullptr;
    ASSERT_NE(flames, nullptr);
    EXPECT_EQ(flames->emission.rateOverTime.max, c.rate) << c.pixels << " px at " << c.ppu;
    EXPECT_EQ(flames->main.maxParticles, c.maxParticles) << c.pixels << " px at " << c.ppu;
    EXPECT_NEAR(flames->main.startSize.max, c.size, 1e-5f) << c.pixels << " px at " << c.ppu;
    EXPECT_NEAR(flames->main.startSizeY.max, c.size / 2, 1e-5f) << c.pixels << " px at " << c.ppu;
    EXPECT_TRUE(flames->IsPlaying());
    World::Get().Destroy(p.ObjectRef());
  }
}

TEST_F(ThermalTest, NoFireEffectInTheSceneMeansNoFireAndAWarning) {
  // An empty template stands for a scene without the effect. Ignite must then refuse, or the
  // object would count as burning with no flames to end the fire.
  GlobalSetting::fireEffect = Template();
  Properties& p = Thing();
  Frames(1);
  p.Ignite();
  EXPECT_FALSE(p.isOnFire);
  ASSERT_FALSE(warnings.empty());
  EXPECT_NE(warnings.back().find("no fire effect"), std::string::npos);
}

// A body whose collider is on a child: contact begin reaches the collider's object and end the
// body's, and both must name the same pair, or the list keeps a stale neighbour.
TEST_F(ThermalTest, TouchingObjectsShareHeatAndFireAndLeaveTheListWhenApart) {
  Properties& floor = Thing("Floor", Vec2(0, 0));
  floor.Object().Get<BoxCollider>()->size = Vec2(4, 1);
  Ref<SceneObject> box = World::Get().Create("Box");
  // The floor's top is at 0.5 and the box's lower edge at 0.7, so it falls 0.2 units and has come
  // to rest well within the second that follows.
  box->SetPosition(Vec2(0, 1.2f));
  box->Add<Body>().SetMass(1);
  Ref<SceneObject> part = World::Get().Create("Part", box);
  part->Add<BoxCollider>().size = Vec2(1);
  Properties& boxProps = box->Add<Properties>();
  RunFor(1);
  // Exactly one entry on either side: a pair noted twice would leave a stale neighbour after a
  // single removal.
  ASSERT_EQ(boxProps.propertiesInCollision.size(), 1u);
  EXPECT_EQ(boxProps.propertiesInCollision[0].Get(), &floor);
  ASSERT_EQ(floor.propertiesInCollision.size(), 1u);
  EXPECT_EQ(floor.propertiesInCollision[0].Get(), &boxProps);

  boxProps.Ignite();
  Frames(2);
  EXPECT_TRUE(floor.isOnFire) << "a burning object sets what it touches alight";

  // Moved away at once rather than pushed, so the end of the contact has to be noticed from the
  // new position.
  box->SetPosition(Vec2(20, 5));
  Frames(3);
  EXPECT_TRUE(boxProps.propertiesInCollision.empty());
  EXPECT_TRUE(floor.propertiesInCollision.empty());
}

TEST_F(ThermalTest, WaterQuenchesToFiveHundredAtOnceAndPutsTheFireOut) {
  Ref<SceneObject> water = World::Get().Create("Water");
  water->tag = Tag("Water");
  BoxCollider& pool = water->Add<BoxCollider>();
  pool.size = Vec2(10);
  pool.isTrigger = true;
  Ref<SceneObject> o = World::Get().Create("Hot");
  // Starts far above the pool, which reaches 5 units from the origin, so that the heating is
  // finished before the water is touched.
  o->SetPosition(Vec2(0, 20));
  o->Add<Body>().SetMass(1);
  o->Add<BoxCollider>().size = Vec2(1);
  Properties& p = o->Add<Properties>();
  Frames(1);
  p.Ignite();
  // Both values again, so that 2000 is a settled temperature and not a jump.
  p.temperature = p.lastTemperature = 2000;
  Frames(1);
  ASSERT_TRUE(p.isOnFire);
  o->SetPosition(Vec2(0, 0));
  Frames(1);
  EXPECT_TRUE(p.isUnderWater);
  EXPECT_FALSE(p.isOnFire);
  EXPECT_LE(p.temperature, 500);
  // From 500 at most, a second of cooling at up to 300 a second leads to about 200, hence the
  // bound of 300.
  RunFor(1);
  EXPECT_LT(p.temperature, 300) << "water moves the temperature by up to 300 a second";
  o->SetPosition(Vec2(0, 30));
  Frames(2);
  EXPECT_FALSE(p.isUnderWater);
}

// Entering water hot: a hiss, one of the first three burn hisses, and a puff of steam where the
// object went in. Only an entry counts (not a second overlapping pool), and only when the object is
// more than 100 degrees above the environment.
TEST_F(ThermalTest, AHotObjectEnteringWaterHissesAndSteamsOnce) {
  World& world = World::Get();
  Ref<SceneObject> cameraObject = world.Create("Camera");
  GlobalSetting::mainCamera = &cameraObject->Add<Camera>();
  SoundController& sounds = cameraObject->Add<SoundController>();
  // Four clips although three are allowed: the fourth is there to expose a pick from the whole
  // list.
  for (int i = 0; i < 4; i++)
    sounds.fastBurn.push_back(AudioClip::CreateQuiet(4410, 1, 44100, fmt::format("hiss {}", i)));
  Ref<SceneObject> emitter = world.CreateDormant("Emitter");
  emitter->Add<AudioSource>();
  GlobalSetting::soundEmmiter = world.MakeTemplate(emitter);
  GlobalSetting::steamEffect = world.MakeTemplate(world.CreateDormant("Puff"));
  for (int i = 0; i < 2; i++) {  // two overlapping pools
    Ref<SceneObject> water = world.Create("Water");
    water->tag = Tag("Water");
    // The pools are 10 wide and half a unit apart, so the origin lies inside both and an arriving
    // beam enters two waters at once.
    water->SetPosition(Vec2(i * 0.5f, 0));
    BoxCollider& pool = water->Add<BoxCollider>();
    pool.size = Vec2(10);
    pool.isTrigger = true;
  }
  // Counts by name among objects with the default tag, which leaves the tagged pools out. Clones
  // carry "(Clone)" after the template's name.
  auto count = [&](const char* name) {
    int n = 0;
    for (SceneObject* o : world.FindAllWithTag(Tag())) n += o->name == name;
    return n;
  };
  // The environment is at 20, so the limit lies at 120: 119 stays silent and 121 hisses.
  struct Case {
    float temperature;
    int hisses;
  } cases[] = {{20, 0}, {119, 0}, {121, 1}, {2000, 1}};
  for (const Case& c : cases) {
    Ref<SceneObject> o = world.Create("Beam");
    o->SetPosition(Vec2(0, 20));
    o->Add<Body>().SetMass(1);
    o->Add<BoxCollider>().size = Vec2(1);
    Properties& p = o->Add<Properties>();
    // Set before the first frame, so that the hot cases bring no fire into the scene to heat the
    // beam or add objects.
    p.canBurn = false;
    Frames(1);
    p.temperature = p.lastTemperature = c.temperature;
    o->SetPosition(Vec2(0, 0));
    Frames(1);
    ASSERT_TRUE(p.isUnderWater);
    // One emitter and not two, although the beam has entered both pools in the same frame.
    EXPECT_EQ(count("Emitter(Clone)"), c.hisses) << c.temperature;
    EXPECT_EQ(count("Puff(Clone)"), c.hisses) << c.temperature;
    for (SceneObject* made : world.FindAllWithTag(Tag())) {
      if (made->name != "Emitter(Clone)") continue;
      const AudioClip& clip = made->Get<AudioSource>()->clip;
      EXPECT_TRUE(clip == sounds.fastBurn[0] || clip == sounds.fastBurn[1] || clip == sounds.fastBurn[2])
          << "only the first three hisses are for water";
      EXPECT_LT(glm::length(made->Position() - o->Position()), 0.05f) << "where the object went in";
    }
    // Clears the beam and whatever it spawned, so the next case counts from zero. The camera stays
    // because the sounds hang on it, and the pools are used again.
    for (SceneObject* made : world.FindAllWithTag(Tag()))
      if (made->name != "Camera" && made->name != "Water") world.Destroy(made->Self());
    // Lets the removals take effect before the next beam is made.
    Frames(1);
  }
}

// A plain tree standing for a human: Container > Human > Head > Body > Arm, and a torn-off Leg as
// the human's second tree.
class WholeHumanTest : public ThermalTest {
 protected:
  // The index and the head flag are set before the first frame runs, so the limb never starts with
  // default values.
  Properties& Limb(const char* name, Ref<SceneObject> parent, int rootIndex, bool isHead = false) {
    Ref<SceneObject> o = World::Get().Create(name, parent);
    HumanController& limb = o->Add<HumanController>();
    limb.rootIndex = rootIndex;
    limb.isHead = isHead;
    o->Add<SpriteRenderer>().sprite = Sprite::FromPicture(Picture(20, 20, Color32{200, 160, 140, 255}));
    return o->Add<Properties>();
  }
  // The order matters, as a limb is parented to the one made before it: the body needs the head's
  // object and the arm the body's. The leg hangs directly under the human, which makes it a
  // separate tree. The closing frame runs before the tests use the limbs' humanController.
  void Build() {
    container = World::Get().Create("Container");
    human = World::Get().Create("Human", container);
    head = &Limb("Head", human, 0, true);
    body = &Limb("Body", head->ObjectRef(), 0);
    arm = &Limb("Arm", body->ObjectRef(), 0);
    leg = &Limb("Leg", human, 1);
    Frames(1);
  }
  Ref<SceneObject> container, human;
  // Plain pointers into components of the world's objects; they hold as long as the limbs are not
  // destroyed.
  Properties *head = nullptr, *body = nullptr, *arm = nullptr, *leg = nullptr;
};

TEST_F(WholeHumanTest, TheHumanIsFoundFromItsOwnRootUnderAContainer) {
  Build();
  EXPECT_EQ(HumanRoot(arm->Object()), human.Get());
  EXPECT_EQ(HumanRoot(leg->Object()), human.Get());
  std::vector<Properties*> whole = WholeHuman(*arm->humanController);
  // The list runs from the top of the tree downwards, head first, even though the search started
  // at the arm.
  EXPECT_EQ(whole, (std::vector<Properties*>{head, body, arm}));
  EXPECT_EQ(WholeHuman(*leg->humanController), std::vector<Properties*>{leg});

  arm->humanController->rootIndex = 7;  // the tree comes from the chain of limbs, not the index
  EXPECT_EQ(WholeHuman(*arm->humanController).size(), 3u);

  leg->Object().SetParent({});  // a lone limb is a human of its own
  EXPECT_EQ(WholeHuman(*leg->humanController), std::vector<Properties*>{leg});
}

TEST_F(WholeHumanTest, FireAndItsEndSpreadOverOneTreeOfTheHuman) {
  Build();
  // Checked without a frame between, so the spread happens within the call itself, upwards from
  // the arm as well.
  arm->Ignite();
  EXPECT_TRUE(head->isOnFire && body->isOnFire && arm->isOnFire);
  EXPECT_FALSE(leg->isOnFire) << "a torn-off limb is a tree of its own";
  // Called on a middle limb: putting the fire out reaches both the parent and the child.
  body->Extinguish();
  EXPECT_FALSE(head->isOnFire || body->isOnFire || arm->isOnFire);
}

TEST_F(WholeHumanTest, TheHeadEvensOutTheBodyHeat) {
  Build();
  // The head evens the heat out when its own temperature moves.
  head->temperature = head->lastTemperature = 30;
  // The tree's mean is (30 + 20 + 80) / 3 = 43.3, so head and body rise by 5 and the arm falls by
  // 5. The tolerance of 0.2 leaves room for the limbs' own relaxation in that frame.
  arm->temperature = arm->lastTemperature = 80;
  Frames(1);
  EXPECT_NEAR(head->temperature, 35, 0.2f) << "at most 5 degrees a call towards the mean";
  EXPECT_NEAR(body->temperature, 25, 0.2f);
  EXPECT_NEAR(arm->temperature, 75, 0.2f);
  // The leg is not in the head's tree, so it neither moves nor counts in the mean.
  EXPECT_NEAR(leg->temperature, 20, 0.01f);
}

}  // namespace

}  // namespace kb
