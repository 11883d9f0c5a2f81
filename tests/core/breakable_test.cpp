/*
 * Breaks boxes in various ways and checks what remains: pieces, loose children, effects, sounds,
 * stains and undo records. Object makes a started box at height 50 whose gibs come from a shared
 * four-piece template, and Pieces gathers the thrown pieces from the world's roots. A break may
 * come from a contact, from damage, from burning out or from a direct call to Break. The broken
 * box itself goes later, so tests run a frame or step before they check what was destroyed.
 * Services such as the save system, undo history and decal manager are handed over through
 * GlobalSetting before the break that needs them.
 */
#include "core/breakable.h"

#include <gtest/gtest.h>

#include <string>

#include "content/decals/decals.h"
#include "content/sprites.h"
#include "core/decal_manager.h"
#include "core/properties.h"
#include "core/rigid_body_data.h"
#include "core_fixture.h"
#include "interaction/undo_behaviour.h"
#include "persistence/save_system.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/contact.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/sprite_renderer.h"

namespace kb {
namespace {

constexpr int kPieces = 4;
constexpr float kPieceOffset = 0.3f;  // world units from the container's centre

class BreakableTest : public CoreTest {
 protected:
  // A container of four pieces at the corners of a square around its centre, each with a body,
  // a small box and Properties.
  static Template FourPieces() {
    Ref<SceneObject> container = World::Get().CreateDormant("Test Gibs");
    for (int i = 0; i < kPieces; i++) {
      Ref<SceneObject> piece = World::Get().Create("Piece " + std::to_string(i), container);
      // The low bit of i picks the side and the next one the height: 0 is lower left, 1 lower
      // right, 2 upper left and 3 upper right.
      piece->SetLocalPosition(
          Vec3(i % 2 ? kPieceOffset : -kPieceOffset, i / 2 ? kPieceOffset : -kPieceOffset, 0));
      piece->Add<Body>();
      piece->Add<BoxCollider>().size = Vec2(0.2f);
      piece->Add<Properties>();
    }
    return World::Get().MakeTemplate(container);
  }

  // A started breakable box, high above everything, with the four-piece gibs.
  Breakable& Object(Vec2 at = Vec2(0, 50)) {
    // Made on first use and kept for the rest of the test, so several boxes can share one
    // template.
    if (!gibs) gibs = FourPieces();
    Ref<SceneObject> o = World::Get().Create("Box");
    o->SetPosition(at);
    // Without gravity the box stays at the height it was given; the tests that measure from (0,
    // 50) or place neighbours and water there depend on it.
    o->Add<Body>().SetGravityScale(0);
    o->Add<BoxCollider>().size = Vec2(1);
    o->Add<Properties>();
    Breakable& b = o->Add<Breakable>();
    b.gibsContainer = gibs;
    // Components start here, after gibsContainer is set. Tests change other fields on the returned
    // Breakable after this, so those are read at the break and not at the start.
    World::Get().Step();  // starts
    return b;
  }

  // Looks at roots alone: broken-off pieces stand free in the world, while any still inside a
  // container are not counted. The pointers are raw and hold no longer than the pieces do, so
  // gather them again after a frame that may destroy some.
  static std::vector<SceneObject*> Pieces() {
    std::vector<SceneObject*> pieces;
    for (const Ref<SceneObject>& root : World::Get().Roots())
      if (root->name.starts_with("Piece ")) pieces.push_back(root.Get());
    return pieces;
  }
  static void Frame() { World::Get().Frame(1 / 60.0f); }

  Template gibs;
};

TEST_F(BreakableTest, ContactBreaksOnlyFasterThanTheBreakForceAndNeverFromABullet) {
  // The speed must exceed the force: exactly kDefaultBreakForce does nothing and 0.01 more breaks
  // the box. A bullet at twice the force still does not.
  struct Case {
    float speed;
    bool fromBullet;
    bool breaks;
  } cases[] = {{Breakable::kDefaultBreakForce, false, false},
               {Breakable::kDefaultBreakForce + 0.01f, false, true},
               {Breakable::kDefaultBreakForce * 2, true, false}};
  for (const Case& c : cases) {
    Breakable& b = Object();
    Ref<SceneObject> other = World::Get().Create("Other");
    if (c.fromBullet) other->tag = Tag("Bullet");
    // The contact is filled in by hand and passed straight to the handler, so the speed is exact
    // and no real collision has to be staged.
    Contact contact;
    contact.otherCollider = Ref<Collider>(other->Add<BoxCollider>());
    contact.relativeVelocity = Vec2(0, -c.speed);
    b.OnContactBegin(contact);
    EXPECT_EQ(b.breaked, c.breaks) << "speed " << c.speed << (c.fromBullet ? " from a bullet" : "");
    World::Get().Destroy(b.Object().Self());
    World::Get().Destroy(other);
    // Carries out the destruction of both objects, so the next case starts without them at the
    // same spot.
    Frame();
  }
}

TEST_F(BreakableTest, HitsTakeHealthAndTheLastOneThrowsThePiecesOutwards) {
  Breakable& b = Object();
  // Health starts at 50, so 49 leaves 1 and the next point brings it to exactly 0, which is enough
  // to break.
  b.Hit(49);
  EXPECT_FLOAT_EQ(b.health, 1);
  EXPECT_FALSE(b.breaked);
  b.Hit(1);
  ASSERT_TRUE(b.breaked);
  World::Get().Step();
  std::vector<SceneObject*> pieces = Pieces();
  ASSERT_EQ(pieces.size(), size_t(kPieces));
  for (SceneObject* piece : pieces) {
    // The box's centre is taken off the piece's position; a positive dot product with the velocity
    // then means the piece is moving away from it.
    Vec2 outwards = Vec2(piece->Position()) - Vec2(0, 50);
    EXPECT_GT(glm::dot(piece->Get<Body>()->Velocity(), outwards), 0) << piece->name;
  }
}

TEST_F(BreakableTest, SecondBreakInTheSameFrameDoesNothing) {
  Breakable& b = Object();
  int raised = 0;
  b.OnBreak.Subscribe([&] { raised++; });
  b.Break(false);
  // The box still exists here because no frame has run since the first break. A second run would
  // raise OnBreak again and leave eight pieces.
  b.Break(true);
  Frame();
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(Pieces().size(), size_t(kPieces));
}

TEST_F(BreakableTest, BurntOutObjectBreaksInPlaceAndItsPiecesKeepTheCharAndHeat) {
  Breakable& b = Object();
  // Break is not called in this test: a burn scale of 1 is noticed by the object itself during the
  // next frame.
  b.properties->thisMaterial->SetFloat("_BurnScale", 1);
  b.properties->temperature = 300;
  Frame();
  std::vector<SceneObject*> pieces = Pieces();
  ASSERT_EQ(pieces.size(), size_t(kPieces));
  for (SceneObject* piece : pieces) {
    const Properties& p = *piece->Get<Properties>();
    EXPECT_FLOAT_EQ(p.thisMaterial->GetFloat("_BurnScale"), 1);
    EXPECT_NEAR(p.temperature, 300, 1);                       // it has begun to cool towards the air
    EXPECT_NEAR(piece->Get<Body>()->Velocity().x, 0, 1e-3f);  // not thrown sideways
  }
}

// Gibs that are one catalogue object get its identity when the breakable says they are savable
// (-1 when the catalogue lacks it); otherwise they keep what their template held.
TEST_F(BreakableTest, SavableGibsTakeTheirTemplatesCatalogueIdentity) {
  Ref<SceneObject> half = World::Get().CreateDormant("Half");
  half->Add<Body>();
  half->Add<BoxCollider>().size = Vec2(0.4f);
  half->Add<Properties>().objectId = 7;  // whatever the template held
  const Template halfGibs = World::Get().MakeTemplate(half);
  Ref<SceneObject> catalogueObject = World::Get().Create("Catalogue");
  SaveSystem& catalogue = catalogueObject->Add<SaveSystem>();
  // Has to be set before the break, where the gib's place in the catalogue is looked up.
  GlobalSetting::saveSystem = &catalogue;
  const struct {
    bool savable, listed;
    // The identity is the index in objectsIDs: A is 0, B is 1 and the listed half is 2. A savable
    // gib that is not listed gets -1, and one that is not savable keeps the template's 7.
    int objectId;
  } cases[] = {{true, true, 2}, {true, false, -1}, {false, true, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "savable " << c.savable << ", listed " << c.listed);
    // The list is built anew for each case, so a half listed in one round is not found in the
    // next.
    catalogue.objectsIDs = {World::Get().Create("A"), World::Get().Create("B")};
    if (c.listed) catalogue.objectsIDs.push_back(halfGibs.Root().Self());
    Breakable& b = Object();
    b.gibsContainer = halfGibs;
    b.savableGibs = c.savable;
    b.Break(false);
    Frame();
    SceneObject* gib = World::Get().Find("Half(Clone)");
    ASSERT_TRUE(gib);
    EXPECT_EQ(gib->Get<Properties>()->objectId, c.objectId);
    // Find goes by name, so this gib must be gone before the next case or it could be taken for
    // the new one.
    World::Get().Destroy(gib->Self());
    Frame();
  }
}

TEST_F(BreakableTest, PiecesNeverCollideWithEachOther) {
  Object().Break(false);
  // No frame runs between the break and this check: the pairs must already ignore each other when
  // Break returns, or overlapping pieces would push each other apart on the first step. Four
  // pieces make six pairs.
  std::vector<SceneObject*> pieces = Pieces();
  ASSERT_EQ(pieces.size(), size_t(kPieces));
  for (size_t i = 0; i < pieces.size(); i++)
    for (size_t j = i + 1; j < pieces.size(); j++)
      EXPECT_TRUE(Physics::Get().IsIgnoring(*pieces[i]->Get<Collider>(), *pieces[j]->Get<Collider>()));
}

TEST_F(BreakableTest, LooseChildrenStayInTheWorldWhileGluedEditorAndParticleChildrenGo) {
  Breakable& b = Object();
  SceneObject& self = b.Object();
  // Two loose children side by side, so that a walk over the children which skips the one after a
  // detached child would be noticed.
  Ref<SceneObject> looseA = World::Get().Create("Loose A", self.Self());
  Ref<SceneObject> looseB = World::Get().Create("Loose B", self.Self());
  Ref<SceneObject> glued = World::Get().Create("Glued", self.Self());
  // This component is what sets the glued child apart from the loose ones; nothing else about it
  // differs.
  glued->Add<RigidBodyData>();
  std::vector<Ref<SceneObject>> tagged;
  for (const char* tag : {"Editor", "Particle", "EffectParticle"}) {
    tagged.push_back(World::Get().Create(tag, self.Self()));
    tagged.back()->tag = Tag(tag);
  }
  // Taken before the break because b and self refer to an object that is gone after the frame. A
  // Ref can still be asked then and reads false.
  Ref<SceneObject> broken = self.Self();
  b.Break(false);
  Frame();
  EXPECT_FALSE(broken);
  for (const Ref<SceneObject>& loose : {looseA, looseB}) {
    ASSERT_TRUE(loose);
    EXPECT_FALSE(loose->Parent());
  }
  EXPECT_FALSE(glued);
  for (const Ref<SceneObject>& t : tagged) EXPECT_FALSE(t);
}

TEST_F(BreakableTest, SwitchedOffItStillLosesHealthAndSwitchingOnRestoresIt) {
  Breakable& b = Object();
  b.breakable = false;
  b.Hit(60);
  Frame();
  EXPECT_FALSE(b.breaked);
  // 50 - 60 = -10: damage is counted although nothing breaks. MakeBreakable has to refill the
  // health as well, or the box would come back with its health already used up.
  EXPECT_FLOAT_EQ(b.health, -10);
  b.MakeBreakable();
  EXPECT_TRUE(b.breakable);
  EXPECT_FLOAT_EQ(b.health, Breakable::kDefaultHealth);
}

TEST_F(BreakableTest, UnderWaterTheWaterEffectPlaysWhenThereIsOne) {
  // Water is preferred only when the box is in it and has a water effect; in water without one,
  // the air effect is shown instead of nothing.
  struct Case {
    bool inWater;
    bool hasWaterEffect;
    const char* shown;
  } cases[] = {{false, true, "Air(Clone)"}, {true, true, "Water(Clone)"}, {true, false, "Air(Clone)"}};
  auto effect = [](const char* name) {
    Ref<SceneObject> root = World::Get().CreateDormant(name);
    root->Add<ParticleSystem>().main.playOnCreate = false;
    return World::Get().MakeTemplate(root);
  };
  Template air = effect("Air"), water = effect("Water");
  for (const Case& c : cases) {
    Ref<SceneObject> pool = World::Get().Create("Pool");
    pool->SetLayer(Breakable::kWaterLayer);
    // The pool is 4 wide, so at height 50 it encloses the unit box entirely, and at -50 it is
    // nowhere near it.
    pool->SetPosition(Vec2(0, c.inWater ? 50 : -50));
    auto& volume = pool->Add<BoxCollider>();
    volume.size = Vec2(4);
    volume.isTrigger = true;
    Breakable& b = Object();
    b.onDestroyEffect = air;
    if (c.hasWaterEffect) b.onDestroyEffectUnderWater = water;
    b.Break(false);
    int shown = 0, other = 0;
    for (const Ref<SceneObject>& root : World::Get().Roots()) {
      if (root->name == c.shown)
        shown++;
      else if (root->name == "Air(Clone)" || root->name == "Water(Clone)")
        other++;
      // Effects of this case are removed, as they would otherwise be counted again in the next
      // one.
      if (root->name.ends_with("(Clone)") && root->Get<ParticleSystem>()) World::Get().Destroy(root);
    }
    EXPECT_EQ(shown, 1) << c.shown;
    EXPECT_EQ(other, 0);
    World::Get().Destroy(pool);
    Frame();
  }
}

TEST_F(BreakableTest, GibsJoinTheUndoGroupThatSpawnedTheObjectSoOneUndoRemovesThem) {
  Ref<SceneObject> history = World::Get().Create("History");
  UndoBehaviour& undo = history->Add<UndoBehaviour>();
  GlobalSetting::undoBehaviour = Ref<UndoBehaviour>(undo);
  Breakable& b = Object();
  Ref<SceneObject> bystander = World::Get().Create("Bystander");
  // Three groups in order: the bystander, an empty one and the box. The gibs must find the group
  // that holds the box, here the last, which grows from 1 entry to 1 + 4, while the empty group in
  // between must do no harm.
  undo.AddElement(std::vector<Ref<SceneObject>>{bystander});
  undo.AddElement(std::vector<Ref<SceneObject>>{});
  undo.AddElement(std::vector<Ref<SceneObject>>{b.Object().Self()});
  b.Break(false);
  EXPECT_EQ(undo.history[0].obj.size(), 1u);
  EXPECT_EQ(undo.history[2].obj.size(), 1u + kPieces);
  // Undo takes off the last group, box and gibs together, which leaves two. The bystander's group
  // is untouched, so the bystander stays.
  undo.Undo();
  Frame();
  EXPECT_TRUE(Pieces().empty());
  EXPECT_TRUE(bystander);

  // An object no group spawned records its gibs nowhere.
  Object().Break(false);
  // The new box is in no group, so the two that remain keep their sizes and no third one is added
  // for its pieces.
  EXPECT_EQ(undo.history.size(), 2u);
  EXPECT_EQ(undo.history[0].obj.size(), 1u);
  EXPECT_TRUE(undo.history[1].obj.empty());
}

TEST_F(BreakableTest, BreakSoundPlaysAtTheTimeScaleAndAnEmptyClipListIsSilent) {
  Ref<SceneObject> emitterRoot = World::Get().CreateDormant("Emitter");
  emitterRoot->Add<AudioSource>();
  GlobalSetting::soundEmmiter = World::Get().MakeTemplate(emitterRoot);
  auto emitters = [] {
    int n = 0;
    for (const Ref<SceneObject>& root : World::Get().Roots()) n += root->name == "Emitter(Clone)";
    return n;
  };
  // No clips are set on this box, so not even an emitter is made, although the template for one is
  // ready.
  Object().Break(false);
  EXPECT_EQ(emitters(), 0);

  // Set before the break, since the emitter takes its pitch from the time scale: at 0.5 the sound
  // plays at half pitch.
  World::Get().time.timeScale = 0.5f;
  Breakable& b = Object();
  b.breakSounds = {AudioClip::Create(441, 1, 44100, "crack")};
  b.Break(false);
  ASSERT_EQ(emitters(), 1);
  for (const Ref<SceneObject>& root : World::Get().Roots())
    if (root->name == "Emitter(Clone)") {
      const AudioSource& source = *root->Get<AudioSource>();
      EXPECT_EQ(source.clip.Name(), "crack");
      EXPECT_FLOAT_EQ(source.pitch, 0.5f);
      EXPECT_EQ(source.output, MixerGroup::Effects);
    }
}

TEST_F(BreakableTest, PaintSplashStainsWhatIsCloseExceptRagdolls) {
  Ref<SceneObject> service = World::Get().Create("Decal Manager");
  DecalManager& manager = service->Add<DecalManager>();
  manager.defaultObject = DecalTemplate(World::Get());
  manager.decals = {{"Blood", {GameSprite("decals/blood0")}}};
  GlobalSetting::decalManager = manager;
  auto neighbour = [](const char* name, float x) {
    // Boxes 0.4 wide at 0.35 to either side reach from 0.15 to 0.55 and overlap the unit box,
    // whose edge is at 0.5. The one at 2 begins at 1.8, well clear of it.
    Ref<SceneObject> o = World::Get().Create(name);
    o->SetPosition(Vec2(x, 50));
    o->Add<SpriteRenderer>().sprite = GameSprite("misc/crate");
    o->Add<BoxCollider>().size = Vec2(0.4f);
    return o;
  };
  Ref<SceneObject> wall = neighbour("Wall", 0.35f), limb = neighbour("Limb", -0.35f),
                   far = neighbour("Far", 2);
  // The limb is as close as the wall and made the same way, so this tag alone decides that it
  // stays unstained.
  limb->tag = Tag("Ragdoll");
  Breakable& b = Object();
  b.Object().Add<SpriteRenderer>().sprite = GameSprite("misc/crate");
  // An older stain is put on the box first, to see that it goes with the box and is not set free
  // like a loose child.
  ASSERT_TRUE(manager.AddDecal(b.Object().Self(), 0, Vec3(0, 50, 0), Vec3(0), Color::White()));
  b.paintOnBreak = true;
  b.paintColor = Color(0.8f, 0, 0, 0.5f);
  b.Break(false);
  World::Get().Step();  // the destroyed box goes
  // Stains on the box, old or new, go with it: none is left loose in the air.
  for (const Ref<SceneObject>& root : World::Get().Roots())
    EXPECT_FALSE(root->tag == DecalManager::DecalTag() && root->name.ends_with("(Clone)")) << "a loose stain";
  auto decals = [](const SceneObject& o) {
    int n = 0;
    // A child Ref may already be empty, so it is tested before its tag is read.
    for (const Ref<SceneObject>& c : o.Children()) n += c && c->tag == DecalManager::DecalTag();
    return n;
  };
  EXPECT_EQ(decals(*wall), 1);
  EXPECT_EQ(decals(*limb), 0);
  EXPECT_EQ(decals(*far), 0);
}

// Subtracting NaN would leave the health NaN, and every later comparison with it would be false;
// infinity would break the box at once. Both are turned away with one warning each, and the health
// stays as it was.
TEST_F(BreakableTest, NonFiniteDamageIsRefused) {
  Breakable& b = Object();
  b.Hit(NAN);
  b.Hit(INFINITY);
  EXPECT_FLOAT_EQ(b.health, Breakable::kDefaultHealth);
  EXPECT_FALSE(b.breaked);
  EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(BreakableTest, DisablingGibLeavesAllCollisionsAfterAFifthOfASecond) {
  Ref<SceneObject> piece = World::Get().Create("Crumb");
  piece->Add<GibsDisableCollision>();
  // 0.15 s is before the 0.2 s limit and the layer is still 0; another 0.1 s makes 0.25 and the
  // piece has moved to the layer without collisions.
  RunFor(0.15);
  EXPECT_EQ(piece->Layer(), 0);
  RunFor(0.1);
  EXPECT_EQ(piece->Layer(), GibsDisableCollision::kNoCollisionLayer);
}

}  // namespace
}  // namespace kb
