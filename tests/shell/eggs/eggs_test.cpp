// The easter eggs' rules, on small hand-built objects: the code check and its scramble, the cake
// show's lock and reset, the wall of plates, the keypad, the Morse key, the shake box and the hazard.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../core/core_fixture.h"
#include "core/behaviours/fake_physic.h"
#include "persistence/mod_packer.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "platform/physics/body.h"
#include "platform/physics/contact.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/light2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "shell/eggs/bio_hazard.h"
#include "shell/eggs/code_checker.h"
#include "shell/eggs/egg_settings.h"
#include "shell/eggs/morze_reader.h"
#include "shell/eggs/numpad.h"
#include "shell/eggs/plates.h"
#include "shell/eggs/shake_easter_egg.h"

namespace kb {
namespace {

// Base for all the egg tests. It counts the "Unlocked" messages in the log, which is how the tests
// see a code being accepted.
class EggsTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    logSink_ = Log::AddSink([this](LogType, std::string_view message) {
      if (message == "Unlocked") unlocks++;
    });
  }
  void TearDown() override {
    // The sink's lambda holds this fixture's address, so it must be gone before the fixture is
    // destroyed.
    Log::RemoveSink(logSink_);
    CoreTest::TearDown();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; i++) World::Get().Frame(1.0f / 60);
  }
  // A clip long enough to still be playing when checked.
  static AudioClip Tone() { return AudioClip::Create(44100, 1, 44100, "tone"); }
  int unlocks = 0;

 private:
  int logSink_ = 0;
};

// ---- the scramble and the code check ----

TEST_F(EggsTest, ScrambleXorsEachCharacterWithTheNextAndDecryptInvertsIt) {
  struct Case {
    std::u16string plain, scrambled;
  } cases[] = {
      {u"", u""},
      {u"x", u"x"},
      {u"abc", std::u16string{char16_t(3), char16_t(1), u'c'}},
      {u"Grüße ✓", ModPacker::EncryptJson(u"Grüße ✓")},  // round trip beyond ASCII
  };
  // For "abc" the scramble gives 97^98 = 3 and 98^99 = 1 and leaves the last character, 99, as it
  // is. That plain last character is what makes it reversible from the end: 1^99 = 98, then 3^98 =
  // 97.
  for (const Case& c : cases) {
    EXPECT_EQ(ModPacker::EncryptJson(c.plain), c.scrambled);
    EXPECT_EQ(ModPacker::DecryptJson(c.scrambled), c.plain);
  }
}

TEST_F(EggsTest, TypedTextMatchesAStoredCodeOnlyWhenItsScrambledDigitsAreEqual) {
  EXPECT_EQ(eggs::ScrambledDigits("abc"), "3199");  // 3, 1 and 'c' = 99
  EXPECT_TRUE(eggs::CodeMatches("abc", "3199"));
  // Here the digits would be "36100": 97^98 = 3, 98^100 = 6, and then 100 for the last character.
  EXPECT_FALSE(eggs::CodeMatches("abd", "3199"));
  // Empty text is refused even though both sides are equal, so a cleared field cannot unlock
  // anything.
  EXPECT_FALSE(eggs::CodeMatches("", ""));
  // Broken UTF-8 is just a wrong code.
  EXPECT_FALSE(eggs::CodeMatches(std::string("\xff\xfe"), eggs::kCakeCode));
  for (std::string_view code : {eggs::kCakeCode, eggs::kLabCode}) EXPECT_EQ(code.size(), 36u);
}

// ---- the cake show ----

class CakeShowTest : public EggsTest {
 protected:
  // The light's 0.6 and the gravity of -3 stand for the map's own settings, which the test expects
  // back once the show is reset. The camera is published through GlobalSetting because the checker
  // is not handed one.
  void SetUp() override {
    EggsTest::SetUp();
    World& world = World::Get();
    Ref<SceneObject> cameraObject = world.Create("Camera");
    GlobalSetting::mainCamera = &cameraObject->Add<Camera>();
    Ref<SceneObject> lightObject = world.Create("Light");
    light = &lightObject->Add<Light2D>();
    light->intensity = 0.6f;
    Ref<SceneObject> show = world.Create("Show");
    checker = &show->Add<CodeChecker>();
    checker->globalLight = light;
    Physics::Get().SetGravity({0, -3});
  }
  Ref<Light2D> light;
  Ref<CodeChecker> checker;
};

// The stored code's plain text, which only the tests spell out.
constexpr const char* kCakeWords = "a cake for everyone";

TEST_F(CakeShowTest, ACorrectCodeStartsTheShowOnceUntilResetColorLocksItAgain) {
  InputField& field = checker->Object().Add<InputField>();
  // The field is attached before the first frame, and from then on a change of its text is checked
  // within SetText itself, without waiting for another frame.
  checker->inputField = &field;
  Frames(1);
  field.SetText("a cake for everyon");
  EXPECT_EQ(unlocks, 0) << "nearly right is wrong";
  field.SetText(kCakeWords);
  EXPECT_EQ(unlocks, 1);
  // The unlock is immediate, but the camera and light are read only after frames have run.
  Frames(2);
  EXPECT_EQ(GlobalSetting::mainCamera->Object().Position(), CodeChecker::kStagePosition);
  EXPECT_EQ(GlobalSetting::mainCamera->orthographicSize, CodeChecker::kStageSize);
  EXPECT_EQ(light->intensity, checker->intensity);
  // Clearing the field first makes the second entry a real change of text, so only the running
  // show can be what blocks it.
  field.SetText("");
  field.SetText(kCakeWords);
  EXPECT_EQ(unlocks, 1) << "typed again during the show";

  // Ending the show has to undo all it touched as well as release the lock: gravity, light and
  // gray scale return, and the same words count again below.
  checker->ResetColor();
  EXPECT_FALSE(checker->unlocked);
  EXPECT_EQ(Physics::Get().Gravity(), Vec2(0, -3)) << "the map keeps its gravity";
  EXPECT_FLOAT_EQ(light->intensity, 0.6f) << "and its light";
  EXPECT_EQ(checker->grayScale, 0);
  field.SetText("");
  field.SetText(kCakeWords);
  EXPECT_EQ(unlocks, 2) << "after the show the code works again";
}

// ---- the wall of plates ----

class PlatesTest : public EggsTest {
 protected:
  void SetUp() override {
    EggsTest::SetUp();
    World& world = World::Get();
    // The plate is created dormant because it serves only as the model for the template; the wall
    // makes its own copies from it.
    Ref<SceneObject> plate = world.CreateDormant("Plate");
    plate->Add<RectTransform>();
    auto& dropper = plate->Add<PlateDropper>();
    dropper.image = &plate->Add<Image>();
    wall = world.Create("Wall");
    wall->Add<RectTransform>();
    plates = &wall->Add<Plates>();
    // The template must be in place before the frame below, in which the wall builds its plates.
    plates->plate = world.MakeTemplate(plate);
    Frames(1);
  }
  // A fallen plate is destroyed but keeps its slot as an empty reference, so the list stays 600
  // long and indices remain valid.
  int Alive() const {
    int n = 0;
    for (const Ref<SceneObject>& p : plates->plates) n += bool(p);
    return n;
  }
  int Shown() const {
    int n = 0;
    // The reference is tested first, since a destroyed plate has no active state to ask for.
    for (const Ref<SceneObject>& p : plates->plates) n += p && p->ActiveSelf();
    return n;
  }
  Ref<SceneObject> wall;
  Ref<Plates> plates;
};

TEST_F(PlatesTest, SixHundredHiddenPlatesAreLaidOutColumnByColumn) {
  ASSERT_EQ(plates->plates.size(), 600u);
  EXPECT_EQ(Shown(), 0);
  // The index is column * 20 + row, which makes 30 columns of 20. Index 45 is column 2, row 5, and
  // so lies at about (2.008, 5.013).
  const Vec2 at = plates->plates[2 * 20 + 5]->Get<RectTransform>()->anchoredPosition;
  EXPECT_FLOAT_EQ(at.x, 2 * 1.00387f);
  EXPECT_FLOAT_EQ(at.y, 5 * 1.00264f);
}

TEST_F(PlatesTest, DropsRunOnceTheLastPlateNeverFallsAndDisableHidesTheRest) {
  plates->DropPlates();
  EXPECT_EQ(Shown(), 600);
  Frames(int(2.1f * 60));
  const int left = Alive();
  EXPECT_LT(left, 600 - 250) << "about 330 different plates are drawn out of 400 draws";
  // The 400 draws can hit the same plate more than once, so they remove at most 400 of the 600 and
  // at least 200 must remain.
  EXPECT_GE(left, 200);
  EXPECT_TRUE(plates->plates[599]) << "plate 599 is never drawn";

  plates->DropPlates();  // a second call does nothing
  Frames(int(2.1f * 60));
  // The count is compared after as long a wait as the first run had, so a second series of drops
  // would show.
  EXPECT_EQ(Alive(), left);

  plates->DisablePlates();
  EXPECT_EQ(Shown(), 0);
}

// ---- the keypad ----

TEST_F(EggsTest, KeypadClicksEachDigitAtItsPitchAndClearsAWrongEntry) {
  // The pitch rises by 0.05 per digit from 0.5 at 1, and 0 sounds as if it were ten: 0.45 + 10 *
  // 0.05 = 0.95.
  const std::pair<int, float> pitches[] = {{1, 0.5f}, {5, 0.7f}, {9, 0.9f}, {0, 0.95f}};
  for (auto [digit, pitch] : pitches) EXPECT_FLOAT_EQ(Numpad::PitchOf(digit), pitch) << digit;

  Ref<SceneObject> pad = World::Get().Create("Keypad");
  // The test never assigns audioSourceError; the keypad finds the source itself, so this child has
  // to exist before the first frame.
  World::Get().Create("Error", pad)->Add<AudioSource>().clip = Tone();
  pad->Add<AudioSource>().clip = Tone();
  Numpad& numpad = pad->Add<Numpad>();
  Frames(1);
  numpad.one();
  numpad.two();
  numpad.three();
  EXPECT_EQ(numpad.code, "123");
  numpad.four();
  EXPECT_EQ(numpad.code, "1234") << "the fourth digit is still taken";
  numpad.five();
  // The entry is judged on the next frame, not in the key press. Until then a full entry keeps its
  // four digits and ignores further keys.
  EXPECT_EQ(numpad.code, "1234") << "a fifth is not";
  EXPECT_FALSE(numpad.audioSourceError->IsPlaying());
  // Counted after the clicks, whose one-second tones are still sounding on the next frame, so the
  // one extra voice can only be the buzz.
  const int voices = Mixer::Get().ActiveVoiceCount();
  Frames(1);
  EXPECT_EQ(numpad.code, "") << "a wrong code clears";
  EXPECT_EQ(Mixer::Get().ActiveVoiceCount(), voices + 1) << "with the buzz";

  // The keys as the keypad's buttons call them, by digit.
  const std::function<void()> keys[] = {
      [&] { numpad.zero(); },  [&] { numpad.one(); },  [&] { numpad.two(); }, [&] { numpad.three(); },
      [&] { numpad.four(); },  [&] { numpad.five(); }, [&] { numpad.six(); }, [&] { numpad.seven(); },
      [&] { numpad.eight(); }, [&] { numpad.nine(); }};
  // The table starts with zero, so a digit's character minus '0' is the index of its key.
  for (char digit : eggs::kKeypadCode) keys[digit - '0']();
  // A wrong entry was cleared after one frame, so a code that survives two has been accepted.
  Frames(2);
  EXPECT_EQ(numpad.code, eggs::kKeypadCode) << "the accepted code stays";
  numpad.nine();
  EXPECT_EQ(numpad.code, eggs::kKeypadCode);
}

// ---- the Morse key ----

class MorseTest : public EggsTest {
 protected:
  // No world frames run in these tests. They call the physics step by hand, which makes the length
  // of a press an exact number of steps.
  void SetUp() override {
    EggsTest::SetUp();
    Ref<SceneObject> key = World::Get().Create("Key");
    reader = &key->Add<MorzeReader>();
    reader->source = &key->Add<AudioSource>();
  }
  // Holds the key for `steps` physics steps, then lets go for one.
  void Press(int steps) {
    reader->OnDown();
    for (int i = 0; i < steps; i++) reader->OnPhysicsStep();
    reader->OnUp();
    // The press is measured in the step after the release; without this step no symbol would be
    // added.
    reader->OnPhysicsStep();
  }
  void Key(std::string_view symbols) {
    // Five and forty steps lie well on either side of the thirty that separate a short press (p)
    // from a long one (l).
    for (char s : symbols) Press(s == 'p' ? 5 : 40);
  }
  Ref<MorzeReader> reader;
};

TEST_F(MorseTest, APressUnderThirtyStepsIsShortAndThirtyIsLong) {
  Press(29);
  Press(30);
  Press(1);
  EXPECT_EQ(reader->localCode, "plp");
}

TEST_F(MorseTest, EachPatternPlaysItsOwnSoundAndClearsTheBuffer) {
  struct Case {
    const char* what;
    std::string symbols;
    // A pointer to the member that holds the clip, so that one loop can fill a different clip for
    // each case.
    AudioClip MorzeReader::*clip;
  } cases[] = {
      {"SOS", std::string(eggs::kMorseSos), &MorzeReader::sosClip},
      {"the second pattern", std::string(eggs::kMorseSecond), &MorzeReader::updClip},
      {"the main pattern", std::string(eggs::kMorseMain), &MorzeReader::csaClip},
      {"a wrong attempt", std::string(27, 'p'), &MorzeReader::iduClip},
  };
  // One reader serves all the cases, which works only because each of them leaves the buffer empty
  // for the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Stops the previous case's tone, which would otherwise still be counted below.
    Mixer::Get().Reset();
    // Only the expected clip can sound: any other one is empty and starts no voice.
    reader->sosClip = reader->updClip = reader->csaClip = reader->iduClip = AudioClip();
    reader.Get()->*c.clip = Tone();
    Key(c.symbols);
    EXPECT_EQ(reader->localCode, "");
    EXPECT_EQ(Mixer::Get().ActiveVoiceCount(), 1);
  }
}

TEST_F(MorseTest, SosCountsOnlyAsTheWholeBuffer) {
  reader->sosClip = Tone();
  Key("l");
  Key(eggs::kMorseSos);
  // The leading long press stays in front, so the buffer merely ends in the pattern: it is neither
  // played nor cleared.
  EXPECT_EQ(reader->localCode, "l" + std::string(eggs::kMorseSos));
  EXPECT_EQ(Mixer::Get().ActiveVoiceCount(), 0);
}

// ---- the shake box ----

class ShakeTest : public EggsTest {
 protected:
  // The nesting matters: the toys lie in the container, the container in the box and the box in
  // the map, which is where spilled toys should end up.
  void SetUp() override {
    EggsTest::SetUp();
    World& world = World::Get();
    map = world.Create("Map");
    box = world.Create("Box", map);
    container = world.Create("Toys", box);
    for (const char* toy : {"Duck", "Ball"}) world.Create(toy, container);
    shake = &box->Add<ShakeEasterEgg>();
    shake->container = container;
    Frames(1);
  }
  // Moves the box the other way each frame; the first move only sets it going.
  void Shake(int reversals) {
    // The very first call makes one move more than asked, as that move has no earlier direction to
    // reverse. Shake(60) moves 61 times, and a later Shake(1) moves just once.
    for (int i = 0; i < reversals + (moved_ ? 0 : 1); i++) {
      // The direction is remembered between calls, so the first move of a later call is a reversal
      // too.
      up_ = !up_;
      box->SetPosition(Vec3(0, up_ ? 0.2f : 0, 0));
      Frames(1);
    }
    moved_ = true;
  }
  bool up_ = false, moved_ = false;
  Ref<SceneObject> map, box, container;
  Ref<ShakeEasterEgg> shake;
};

TEST_F(ShakeTest, SixtyOneQuickReversalsSpillTheToysAndSixtyDoNot) {
  Shake(60);
  EXPECT_EQ(container->ChildCount(), 2);
  // Each reversal adds one and each frame leaks about 0.001, so sixty of them end slightly under
  // 60. The next one takes the score past 60, which spills the toys and sets it back to zero.
  EXPECT_GT(shake->shackes, 59);
  EXPECT_LE(shake->shackes, 60);
  Shake(1);
  EXPECT_EQ(container->ChildCount(), 0);
  EXPECT_EQ(shake->shackes, 0);
  int falling = 0;
  // The box is a child of the map as well, but it has no FakePhysic, so only the toys are counted.
  for (const Ref<SceneObject>& child : map->Children()) falling += child->Get<FakePhysic>() != nullptr;
  EXPECT_EQ(falling, 2) << "the toys fall under the box's parent";
}

TEST_F(ShakeTest, TheScoreLeaksAwayBetweenShakes) {
  Shake(30);
  const float score = shake->shackes;
  Frames(1000);
  // A thousand frames cost one point, whatever the score was.
  EXPECT_NEAR(shake->shackes, score - 1, 0.01f);
}

// ---- the hazard ----

class HazardTest : public EggsTest {
 protected:
  void SetUp() override {
    EggsTest::SetUp();
    World& world = World::Get();
    world.RegisterScene("MainMenu", [this](World&) { menuLoads++; });
    drum = world.Create("Drum");
    drum->Add<Body>();
    drum->Add<SpriteRenderer>();
    hazard = &drum->Add<BioHazard>();
    hazard->text = world.Create("Warning");
    // The scene-change curtain: its trigger "Start" is consumed on the next frame.
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters.push_back({"Start", ParameterType::Trigger});
    AnimatorLayer layer;
    layer.defaultState = "Open";
    layer.states = {AnimatorState{"Open", nullptr}, AnimatorState{"Fall", nullptr}};
    // Any state may go to "Fall", so setting the trigger is all the hazard has to do.
    layer.anyStateTransitions.push_back({.to = "Fall", .conditions = {{"Start"}}});
    controller->layers.push_back(layer);
    curtain = &world.Create("LevelLoader")->Add<Animator>();
    curtain->controller = controller;
  }
  // Calls the contact handler directly with nothing but a speed set, so the impact is exact and
  // does not depend on a simulated fall.
  void Hit(float speed) {
    Contact contact;
    contact.relativeVelocity = Vec2(0, -speed);
    hazard->OnContactBegin(contact);
  }
  Ref<SceneObject> drum;
  Ref<BioHazard> hazard;
  Ref<Animator> curtain;
  int menuLoads = 0;
};

TEST_F(HazardTest, AHitAtTwentyFiveDoesNothing) {
  // The limit itself is still harmless: the speed must exceed 25, as the 25.5 in the next test
  // does.
  Hit(25);
  EXPECT_EQ(drum->Get<Body>()->Type(), BodyType::Dynamic);
  EXPECT_TRUE(hazard->text->ActiveSelf());
}

TEST_F(HazardTest, AHardHitBurstsItAndTwoHitsLeaveForTheMenuOnce) {
  Hit(25.5f);
  EXPECT_EQ(drum->Get<Body>()->Type(), BodyType::Static);
  EXPECT_EQ(drum->Get<SpriteRenderer>()->color.a, 0);
  EXPECT_FALSE(hazard->text->ActiveSelf());
  // Has to be read before the next frame, which consumes the trigger.
  EXPECT_TRUE(curtain->GetBool("Start")) << "the curtain falls";
  RunFor(1);
  EXPECT_FALSE(curtain->GetBool("Start"));
  Hit(40);
  EXPECT_FALSE(curtain->GetBool("Start")) << "a second burst does not restart the curtain";
  // One second has passed already, so this stops at 8.9 s and the next wait at 9.1 s. Had the
  // second hit restarted the delay, the menu would come only at 10 s and the last check would
  // fail.
  RunFor(7.9);
  EXPECT_EQ(menuLoads, 0);
  RunFor(0.2);
  EXPECT_EQ(menuLoads, 1) << "nine seconds after the first hit";
}

}  // namespace
}  // namespace kb
