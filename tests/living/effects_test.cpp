// Acid and burns on fixture limbs: their time line, damage, spreading, cauterising, immortality and
// the burn mark a hot object leaves.
#include <gtest/gtest.h>

#include "core/properties.h"
#include "platform/particles/particle_system.h"
#include "wound_fixture.h"

namespace kb {

namespace {

// Puts acid and burns on limbs built by the fixture and steps their Effects by hand, so that
// damage can be checked to the exact tick. Levels and spots live in Effects, while health, blood
// and wounds live in the HumanController on the same object. Acid also reaches the parent and
// child limbs, which is why some tests need a chain of three. The hot iron test is the exception:
// there the running world makes the contact and does the ticking.
class EffectsTest : public WoundTest {
 protected:
  // Steps this one limb and no other. World time stands still, so neighbours change only through
  // what this limb passes to them.
  static void Ticks(Effects& e, int n) {
    for (int i = 0; i < n; i++) e.SlowUpdate();
  }
  // Upper arm > forearm > hand, each a limb with its own wound model and effects.
  void BuildArm() {
    // The order matters: each limb is handed to the next one as its parent.
    upper = &MakeLimb({0, 0});
    fore = &MakeLimb({0, -2}, upper->Self());
    hand = &MakeLimb({0, -4}, fore->Self());
  }
  SceneObject *upper = nullptr, *fore = nullptr, *hand = nullptr;
};

TEST_F(EffectsTest, AThirdAcidMessageIsIgnoredButSpreadAcidIsAlwaysTaken) {
  SceneObject& limb = MakeLimb();
  Effects& e = *limb.Get<Effects>();
  // Each dose that is taken adds a spot and 0.1 to the level, so three messages leave 2 spots and
  // 0.2.
  for (int i = 0; i < 3; i++) limb.Send("Acid", Vec3(0, 0.1f * i, 0));
  EXPECT_EQ(e.acidPositions.size(), 2u);
  EXPECT_FLOAT_EQ(e.acidMultiply, 0.2f);
  // The call that names a source limb is not held to two spots: 2 become 3, and 0.2 becomes 0.3.
  e.Acid(Vec2(0.2f, 0), limb.Self());
  EXPECT_EQ(e.acidPositions.size(), 3u);
  EXPECT_FLOAT_EQ(e.acidMultiply, 0.3f);
}

TEST_F(EffectsTest, OneDoseOfAcidEatsFortyTicksAndSpreadsTwiceWithoutComingBack) {
  BuildArm();
  Effects& e = *fore->Get<Effects>();
  HumanController& c = *fore->Get<HumanController>();
  Picture before = fore->Get<Pixel>()->texture.value->GetPicture();
  fore->Send("Acid", Vec3(0, 0, 0));
  Ticks(e, 1);
  EXPECT_FLOAT_EQ(c.health, 90);
  EXPECT_FLOAT_EQ(c.blood, 76) << "10, then 14 more while there is blood";
  // The level starts at 0.1 and gains 0.5 a tick, so after 21 ticks it stands at 10.6. Two spreads
  // give each neighbour two spots.
  Ticks(e, 20);  // levels 10.1 and 10.6 both spread
  EXPECT_EQ(upper->Get<Effects>()->acidPositions.size(), 2u) << "to the parent";
  EXPECT_EQ(hand->Get<Effects>()->acidPositions.size(), 2u) << "and to the child";
  EXPECT_EQ(hand->Get<Effects>()->originTransform.Get(), fore);
  // The neighbours' acid spreads on but never back to the forearm.
  Ticks(*upper->Get<Effects>(), 25);
  EXPECT_EQ(e.acidPositions.size(), 1u);
  EXPECT_EQ(c.blood, 0);
  // 21 and 18 make 39 ticks, with the level at 19.6; one more step ends the dose.
  Ticks(e, 18);
  EXPECT_GT(e.acidMultiply, 0) << "still eating after 39 ticks";
  Ticks(e, 1);
  EXPECT_EQ(e.acidMultiply, 0) << "spent at the 40th";
  EXPECT_TRUE(e.acidPositions.empty());
  EXPECT_EQ(c.health, 0);
  EXPECT_NE(fore->Get<Pixel>()->texture.value->GetPicture().pixels, before.pixels) << "the acid ate in";
}

TEST_F(EffectsTest, AnImmortalLimbKeepsItsAcidAndBurnUntilItIsMortalAgain) {
  SceneObject& limb = MakeLimb();
  Effects& e = *limb.Get<Effects>();
  HumanController& c = *limb.Get<HumanController>();
  c.isImmortal = true;
  limb.Send("Acid", Vec3(0));
  e.Burn(Vec2(0));
  Ticks(e, 50);
  EXPECT_FLOAT_EQ(e.acidMultiply, 0.1f);
  // A single burn sets 2.1, and the 50 ticks have not moved it.
  EXPECT_FLOAT_EQ(e.burnMultiply, 2.1f);
  EXPECT_EQ(e.acidPositions.size(), 1u);
  EXPECT_EQ(c.health, 100);
  c.isImmortal = false;
  Ticks(e, 1);
  // One step of 0.5 on the 0.1 that was kept: the acid resumes where it stood instead of starting
  // over.
  EXPECT_FLOAT_EQ(e.acidMultiply, 0.6f);
}

TEST_F(EffectsTest, ABurnCharsForThreeTicksAndClosesTheBleedingWoundsNearIt) {
  SceneObject& limb = MakeLimb();
  Effects& e = *limb.Get<Effects>();
  HumanController& c = *limb.Get<HumanController>();
  // Builds a wound by hand the way the limb keeps one. The object list and woundCount have to
  // change together, since the burn is expected to lower both.
  auto wound = [&](Vec2 at) {
    Ref<SceneObject> w = World::Get().Create("Blood stream");
    w->SetPosition(Vec3(at, 0));
    w->Add<ParticleSystem>();
    c.woundsObjects.push_back(w);
    c.woundCount++;
    return w;
  };
  // One wound lies within reach of the heat at the origin and the other, 0.4 away, outside it. The
  // third, made next, is near as well, so two of the three should close.
  Ref<SceneObject> near = wound({0.05f, 0}), far = wound({0.4f, 0});
  wound({0, -0.05f});
  Picture before = limb.Get<Pixel>()->texture.value->GetPicture();
  limb.Send("Burn", Vec3(0));       // a local point: the limb is at the origin
  limb.SetPosition(Vec3(3, 1, 0));  // carried away, the char stays on the limb where the heat was
  EXPECT_EQ(c.woundCount, 1);
  ASSERT_EQ(c.woundsObjects.size(), 1u);
  EXPECT_EQ(c.woundsObjects[0], far);
  EXPECT_FALSE(near->Get<ParticleSystem>()->IsPlaying());
  EXPECT_TRUE(far->Get<ParticleSystem>()->IsPlaying());

  for (int tick = 0; tick < 3; tick++) {
    Ticks(e, 1);
    EXPECT_TRUE(c.isOnEffect) << tick;
  }
  // Three ticks take the level from 2.1 through 3.1 and 4.1 to 5.1, where it drops back to the
  // resting value.
  EXPECT_FLOAT_EQ(e.burnMultiply, Effects::kNoBurn) << "over at 5.1";
  EXPECT_TRUE(e.burnPositions.empty());
  EXPECT_FLOAT_EQ(c.health, 94);
  // GetPixel gives channels from 0 to 1 while the saved picture holds bytes, hence the division by
  // 255.
  EXPECT_LT(limb.Get<Pixel>()->texture.value->GetPixel(6, 10).r, before.At(6, 10).r / 255.0f) << "charred";
  // The flag is still set on the burn's last tick and clears on the one after.
  Ticks(e, 1);
  EXPECT_FALSE(c.isOnEffect);
}

TEST_F(EffectsTest, AHealOrInfectionKeepsTheLimbOnEffectAndWashesOutTheAcid) {
  SceneObject& limb = MakeLimb();
  Effects& e = *limb.Get<Effects>();
  HumanController& c = *limb.Get<HumanController>();
  c.healMultiply = 0.8f;
  Ticks(e, 1);
  EXPECT_TRUE(c.isOnEffect) << "no burn, but a heal runs";
  // The heal is cleared first, so that the infection alone has to keep the flag up.
  c.healMultiply = 0;
  c.onInfectMultiply = 0.5f;
  Ticks(e, 1);
  EXPECT_TRUE(c.isOnEffect);

  limb.Send("Acid", Vec3(0));
  limb.Send("Acid", Vec3(0));
  e.ClearAcid();
  EXPECT_TRUE(e.acidPositions.empty());
  EXPECT_EQ(e.acidMultiply, 0);
  limb.Send("Acid", Vec3(0));
  EXPECT_EQ(e.acidPositions.size(), 1u) << "new acid is taken after the heal";

  // A heal that only sets the level to 0 washes the spots out too.
  limb.Send("Acid", Vec3(0));
  ASSERT_EQ(e.acidPositions.size(), 2u);
  // Leaves two spots behind with no level. Were they still counted, the next message would be
  // refused as a third; instead it starts again with one spot at 0.1.
  e.acidMultiply = 0;
  limb.Send("Acid", Vec3(0));
  EXPECT_EQ(e.acidPositions.size(), 1u);
  EXPECT_FLOAT_EQ(e.acidMultiply, 0.1f);
}

TEST_F(EffectsTest, AMuchHotterObjectLeavesABurnMarkWhereItTouchesALimb) {
  Ref<SceneObject> floor = World::Get().Create("Floor");
  floor->SetPosition(Vec2(0, -1.5f));
  floor->Add<Body>().SetType(BodyType::Static);
  floor->Add<BoxCollider>().size = Vec2(4, 1);
  SceneObject& limb = MakeLimb();
  Properties& skin = limb.Add<Properties>();  // makes the limb's body dynamic: it rests on the floor
  Ref<SceneObject> iron = World::Get().Create("Hot iron");
  iron->SetPosition(Vec2(0, 2));
  iron->Add<Body>().SetMass(1);
  iron->Add<BoxCollider>().size = Vec2(0.5f);
  Properties& hot = iron->Add<Properties>();
  World::Get().Frame(1.0f / 60);
  hot.temperature = 600;  // 580 hotter: a mark, not yet a fire
  // Long enough for the iron to fall onto the limb and for the burn to run out by the world's own
  // ticking.
  RunFor(1.5);
  EXPECT_FLOAT_EQ(limb.Get<HumanController>()->health, 94) << "one burn, three ticks of 2";
  EXPECT_FALSE(skin.isOnFire);
}

}  // namespace

}  // namespace kb
