// Journeys through the context menu in the game scene, by touches alone: a double tap opens it on a
// crate, its buttons freeze, float, follow, mirror, weld and unweld, edit and delete, set alight,
// copy and save; on humans it kills and deletes, and the clear panel takes the dead, the living and
// the pieces of what broke.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "content/living/human_parts.h"
#include "content/misc/misc_props.h"
#include "core/breakable.h"
#include "core/global_setting.h"
#include "core/properties.h"
#include "core/rigid_body_data.h"
#include "core/settings_data.h"
#include "interaction/camera_movement_for_phone.h"
#include "interaction/context_menu.h"
#include "lib/game_fixture.h"
#include "living/human_controller.h"
#include "platform/physics/body.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace kb {
namespace {

// Fixture that puts a crate and a plank on either side of the camera's centre and plays one finger
// on the screen. Touches take screen positions, so world objects go through ScreenOf and interface
// controls through their rectangles. The waits in the helpers are part of the gestures: without
// them the next step would look for a control before the menu has opened, or after it while it is
// still closing.
class ContextMenuJourneyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::string error;
    ASSERT_TRUE(driver().Scene("Game", &error)) << error;
    CameraView view;
    ASSERT_TRUE(driver().Camera(Vec2(10, 3), 5, &view, &error)) << error;
    // At x 8 and 12 the props stand 2 to each side of the camera's centre at 10, so a tap on one
    // does not hit the other.
    crate = World::Get().Instantiate(MiscProp("Crate"), Vec3(8, 0.5f, 0));
    plank = World::Get().Instantiate(MiscProp("Plank"), Vec3(12, 0.12f, 0));
    Wait(1);  // both settle on the ground
    controller = GlobalSetting::mainCamera->Get<CameraMovementForPhone>();
    ASSERT_NE(controller, nullptr);
  }

  void Wait(float seconds) {
    std::string error;
    ASSERT_TRUE(driver().Wait(seconds, &error)) << error;
  }
  void Touch(const char* phase, Vec2 at) {
    std::string error;
    ASSERT_TRUE(driver().Touch(0, phase, at, &error)) << error;
  }
  // Projects with the camera as it is at the call, so the result is stale once the camera or the
  // object moves.
  Vec2 ScreenOf(const SceneObject& object) const {
    return GlobalSetting::mainCamera->WorldToScreen(object.Position());
  }
  // Two quick taps on the object, then the menu's opening animation.
  void OpenMenuOn(const SceneObject& object) {
    // Read once, so both taps land on the same screen point even if the object drifts between
    // them.
    const Vec2 at = ScreenOf(object);
    Touch("down", at);
    Touch("up", at);
    Wait(0.1f);
    Touch("down", at);
    Touch("up", at);
    Wait(0.5f);
  }
  // Returns a copy of the first control with exactly this name, or nothing, which lets tests use
  // it to check that a button is absent.
  std::optional<UiControl> Control(const std::string& name) {
    for (const UiControl& control : driver().Controls())
      if (control.name == name) return control;
    return std::nullopt;
  }
  // Taps the centre of the control named `name`.
  void Press(const std::string& name) {
    std::optional<UiControl> control = Control(name);
    ASSERT_TRUE(control) << "no control " << name;
    // The rectangle holds its corner in x and y and its size in z and w: a corner at 100 with a
    // width of 40 gives a centre at 120.
    const Vec2 centre(control->rect.x + control->rect.z / 2, control->rect.y + control->rect.w / 2);
    Touch("down", centre);
    Touch("up", centre);
    Wait(0.5f);  // the menu shrinks away
  }
  // A missing control gives an empty label, so a comparison fails with a readable message instead
  // of reading an empty optional.
  std::string LabelOf(const std::string& name) {
    std::optional<UiControl> control = Control(name);
    return control ? control->label : "";
  }
  // Dormant menus still carry the tag, so they are skipped; otherwise a closed menu could count as
  // open.
  static int OpenMenus() {
    int count = 0;
    for (SceneObject* o : World::Get().FindAllWithTag(Tag(ContextMenu::kTag)))
      count += o->IsDormant() ? 0 : 1;
    return count;
  }

  // Every first-time tip seen already, so that none covers the world after a spawn.
  static void TipsSeen() {
    SettingsData& settings = *GlobalSetting::settings;
    settings.weaponTutorial = settings.rotationTutorial = settings.contextTutorial = settings.selectTutorial =
        true;
  }
  // Drags the spawn button `name` off the menu and lets go over the world at `to`.
  void DragOut(const std::string& name, Vec2 to) {
    std::optional<UiControl> control = Control(name);
    ASSERT_TRUE(control) << "no spawn button " << name;
    const Vec2 from(control->rect.x + control->rect.z / 2, control->rect.y + control->rect.w / 2);
    Touch("down", from);
    // The finger travels in steps, as a real drag does: from x 100 to 300 it passes 120, 160 and
    // 220, and the last move is already at the target before the finger lifts.
    for (float t : {0.1f, 0.3f, 0.6f, 1.0f}) Touch("move", from + (to - from) * t);
    Touch("up", to);
    Wait(0.3f);
  }
  // Matches by prefix because spawned objects have a suffix after their catalogue name; only live
  // objects at the top of the world are considered.
  static Ref<SceneObject> FirstNamed(const std::string& prefix) {
    for (const Ref<SceneObject>& root : World::Get().Roots())
      if (root && !root->IsDormant() && root->name.starts_with(prefix)) return root;
    return {};
  }
  // The prefix is case sensitive and also matches longer names that start with it.
  int Count(const std::string& prefix) {
    int count = 0;
    for (const WorldObject& o : driver().Objects()) count += o.name.starts_with(prefix) ? 1 : 0;
    return count;
  }

  // These references turn false once their object is destroyed, which is how the tests see a
  // deletion.
  Ref<SceneObject> crate, plank;
  CameraMovementForPhone* controller = nullptr;
};

TEST_F(ContextMenuJourneyTest, ADoubleTappedCrateFreezesFloatsMirrorsFollowsAndGoes) {
  // One crate goes through the whole test, so each step starts from the state the last one left:
  // it must be unfrozen before its gravity is tried, and Delete has to come last.
  OpenMenuOn(*crate);
  ASSERT_EQ(OpenMenus(), 1);
  EXPECT_EQ(LabelOf("Freeze"), "Freeze");
  EXPECT_TRUE(Control("Ignite")) << "a crate can burn";
  EXPECT_TRUE(Control("Breakable")) << "a crate breaks";
  EXPECT_FALSE(Control("Activate")) << "a crate is no device";
  Press("Freeze");
  EXPECT_EQ(OpenMenus(), 0) << "an action closes the menu";
  EXPECT_EQ(crate->Get<Body>()->Type(), BodyType::Static);

  OpenMenuOn(*crate);
  EXPECT_EQ(LabelOf("Freeze"), "Unfreeze") << "the label tells the state";
  Press("Freeze");
  EXPECT_EQ(crate->Get<Body>()->Type(), BodyType::Dynamic);

  OpenMenuOn(*crate);
  Press("Gravity");
  EXPECT_FALSE(crate->Get<Properties>()->gravity);
  // The press changes the flag on Properties; the extra frames give that flag time to reach the
  // physics body.
  Wait(0.1f);
  EXPECT_EQ(crate->Get<Body>()->GravityScale(), 0);

  OpenMenuOn(*crate);
  Press("Flip");
  EXPECT_LT(crate->LocalScale().x, 0) << "mirrored about its own origin";
  EXPECT_NEAR(crate->Position().x, 8, 0.2f);

  OpenMenuOn(*crate);
  Press("Follow");
  EXPECT_TRUE(controller->follow);
  EXPECT_EQ(controller->followTarget, crate);
  // The camera is following the crate by now, so the tap has to be aimed afresh.
  OpenMenuOn(*crate);
  EXPECT_EQ(LabelOf("Follow"), "Unfollow");
  Press("Follow");
  EXPECT_FALSE(controller->follow);

  OpenMenuOn(*crate);
  Press("Resize");
  EXPECT_TRUE(GlobalSetting::resizer) << "the resize tool opened";
  // The menu must still open by double tap while the resize tool is in use.
  OpenMenuOn(*crate);
  EXPECT_EQ(LabelOf("Resize"), "Done");
  Press("Resize");

  OpenMenuOn(*crate);
  Press("Delete");
  Wait(0.1f);
  EXPECT_FALSE(crate) << "deleted";
  EXPECT_EQ(OpenMenus(), 0);
}

TEST_F(ContextMenuJourneyTest, ASelectedCrateWeldsOntoThePlankAndComesOffWithItsOwnMass) {
  const float crateMass = crate->Get<Body>()->Mass();
  // Set directly instead of by touch. The selected crate is the part to be welded, and the object
  // whose menu is opened becomes its parent.
  controller->selectedObjects = {crate};
  OpenMenuOn(*plank);
  EXPECT_EQ(LabelOf("Parent"), "Weld");
  Press("Parent");
  Wait(0.1f);
  ASSERT_EQ(crate->Parent(), plank) << "welded into the plank";
  // A welded part has no body of its own; a RigidBodyData stands on it instead, and unwelding must
  // reverse the exchange with the mass unchanged.
  EXPECT_FALSE(crate->Get<Body>());
  ASSERT_TRUE(crate->Get<RigidBodyData>());

  // The welded crate moves with the plank's body.
  controller->selectedObjects.clear();
  // The offset is taken in world axes, so the later comparison would catch the crate lagging
  // behind and also the pair turning.
  const Vec3 offset = crate->Position() - plank->Position();
  plank->Get<Body>()->SetVelocity(Vec2(0, 6));
  Wait(0.3f);
  EXPECT_NEAR(glm::distance(crate->Position() - plank->Position(), offset), 0, 0.01f);
  // Gives the plank time to come down again, since the double tap aims at a point read only once.
  Wait(1.5f);

  // A double tap on the welded part targets the plank it is part of; the part under the finger is
  // the one that comes off.
  OpenMenuOn(*crate);
  EXPECT_EQ(LabelOf("Parent"), "Unweld");
  Press("Parent");
  Wait(0.1f);
  EXPECT_FALSE(crate->Parent()) << "back at the top of the world";
  ASSERT_TRUE(crate->Get<Body>());
  EXPECT_FLOAT_EQ(crate->Get<Body>()->Mass(), crateMass);
  EXPECT_FALSE(crate->Get<RigidBodyData>());
  // Properties keeps its own reference to the body, which has to be renewed because unwelding
  // makes a new one.
  EXPECT_EQ(crate->Get<Properties>()->rb.Get(), crate->Get<Body>())
      << "the object component has its new body";
}

TEST_F(ContextMenuJourneyTest, ActionsOnASelectedTargetApplyToTheWholeSelection) {
  // The tapped crate is itself in the selection, and that is what spreads the action to the plank.
  controller->selectedObjects = {crate, plank};
  OpenMenuOn(*crate);
  Press("Freeze");
  EXPECT_EQ(crate->Get<Body>()->Type(), BodyType::Static);
  EXPECT_EQ(plank->Get<Body>()->Type(), BodyType::Static);
  OpenMenuOn(*crate);
  // Comes after Freeze on purpose: static bodies do not fall, so the crate is still there to be
  // tapped whatever its new layer collides with.
  Press("NoCollide");
  EXPECT_EQ(crate->Layer(), ContextMenu::kNoCollisionLayer);
  EXPECT_EQ(plank->Layer(), ContextMenu::kNoCollisionLayer);
  OpenMenuOn(*crate);
  // This button leads to a further choice, so the layer is set only by the second press.
  Press("SetLayer");
  Press("In front");
  EXPECT_EQ(crate->Get<SpriteRenderer>()->sortingLayer, "FrontGroundItem");
  EXPECT_EQ(plank->Get<SpriteRenderer>()->sortingLayer, "FrontGroundItem");
}

TEST_F(ContextMenuJourneyTest, TheTransformEditorPlacesTheCrateAndRefusesNonsense) {
  OpenMenuOn(*crate);
  Press("SetTransform");
  ASSERT_TRUE(Control("Position x")) << "the editor is open";
  // Pressing a field gives it the focus, and the typed text goes to whichever field has it.
  Press("Position x");
  driver().Type("15");
  Press("Scale y");
  driver().Type("-2");
  Press("Apply");
  EXPECT_NEAR(crate->Position().x, 15, 1e-4f);
  // The typed -2 is stored as 2: the sign is dropped, not the whole entry.
  EXPECT_FLOAT_EQ(crate->LocalScale().y, 2) << "y cannot be negative";

  // Apply leaves the editor open, so its fields can be used again without another double tap.
  Press("Scale x");
  driver().Type("0");
  Press("Angle");
  driver().Type("45");
  Press("Apply");
  EXPECT_FLOAT_EQ(crate->LocalScale().x, 1) << "a zero scale is refused";
  // The angle stays near 0 instead of the typed 45 because the refused scale stops the rest. The
  // tolerance of 2 degrees allows for the crate moving under physics.
  EXPECT_NEAR(crate->Angle(), 0, 2) << "and the steps after it are not applied";

  // The editor of an object that goes closes.
  World::Get().Destroy(crate);
  Wait(0.1f);
  EXPECT_FALSE(Control("Position x"));
}

TEST_F(ContextMenuJourneyTest, TheCrateIsSetAlightPutOutAndMadeUnbreakable) {
  OpenMenuOn(*crate);
  EXPECT_EQ(LabelOf("Ignite"), "Ignite");
  Press("Ignite");
  EXPECT_TRUE(crate->Get<Properties>()->isOnFire);
  Wait(0.5f);
  OpenMenuOn(*crate);
  EXPECT_EQ(LabelOf("Ignite"), "Put out");
  Press("Ignite");
  EXPECT_FALSE(crate->Get<Properties>()->isOnFire);

  ASSERT_TRUE(crate->Get<kb::Breakable>());
  // The starting state is read, not assumed. The label names what a press will do, so a breakable
  // crate shows "Unbreakable".
  const bool breakable = crate->Get<kb::Breakable>()->breakable;
  OpenMenuOn(*crate);
  EXPECT_EQ(LabelOf("Breakable"), breakable ? "Unbreakable" : "Breakable");
  Press("Breakable");
  EXPECT_NE(crate->Get<kb::Breakable>()->breakable, breakable);
}

TEST_F(ContextMenuJourneyTest, HumansGoWholeByDeleteAndByTheClearPanelDeadOrAlive) {
  TipsSeen();
  std::string error;
  uint32_t id = 0;
  ASSERT_TRUE(driver().Spawn("Human", Vec2(9, 1.5f), &id, &error)) << error;
  ASSERT_TRUE(driver().Spawn("Human", Vec2(11, 1.5f), &id, &error)) << error;
  Wait(1.5f);
  std::vector<Ref<SceneObject>> humans;
  // Humans are recognised by structure, not by name: a live root whose first child has a
  // HumanController. The child count is tested first because Child(0) needs a child.
  for (const Ref<SceneObject>& root : World::Get().Roots())
    if (root && !root->IsDormant() && root->ChildCount() > 0 && root->Child(0).Get<HumanController>())
      humans.push_back(root);
  ASSERT_EQ(humans.size(), 2u);
  SceneObject& chest = *humans[0]->FindPath(HumanPartPath(HumanPart::UpperBody));
  OpenMenuOn(chest);
  Press("Kill");
  Wait(2);
  // Killing leaves the body in the world; only clearing removes it.
  ASSERT_TRUE(humans[0]);

  Press("Clear");
  Press("Clear corpses");
  EXPECT_TRUE(humans[0]) << "one press only arms the button";
  Press("Clear corpses");
  Wait(0.1f);
  EXPECT_FALSE(humans[0]) << "the dead human went";
  EXPECT_TRUE(humans[1]) << "the living one stays";

  // Delete on a limb, with nothing selected, takes the whole human.
  ASSERT_TRUE(driver().Spawn("Human", Vec2(7, 1.5f), &id, &error)) << error;
  Wait(1.5f);
  // humans[0] is gone and humans[1] is excluded in the search, so the only human left to find is
  // the new one.
  Ref<SceneObject> third;
  for (const Ref<SceneObject>& root : World::Get().Roots())
    if (root && root != humans[1] && !root->IsDormant() && root->ChildCount() > 0 &&
        root->Child(0).Get<HumanController>())
      third = root;
  ASSERT_TRUE(third);
  OpenMenuOn(*third->FindPath(HumanPartPath(HumanPart::UpperBody)));
  Press("Delete");
  Wait(0.1f);
  EXPECT_FALSE(third) << "the whole human went";

  // The panel may still be open from the corpses, and another press on Clear could close it, so it
  // is pressed only when the button is not showing.
  if (!Control("Clear humans")) Press("Clear");
  // The first press arms the button and the second one clears, as with the corpses.
  Press("Clear humans");
  Press("Clear humans");
  Wait(0.1f);
  EXPECT_FALSE(humans[1]) << "clearing the humans takes the living too";
}

TEST_F(ContextMenuJourneyTest, TheGibsOfABrokenCrateGoWithClearGibsAndTheRestStays) {
  // Broken by a direct call, so the result does not depend on how hard the crate lands.
  crate->Get<kb::Breakable>()->Break(false);
  Wait(0.5f);
  // Counted from the live roots on each call, so the same lambda serves before and after clearing.
  auto pieces = [] {
    int count = 0;
    for (const Ref<SceneObject>& root : World::Get().Roots())
      count += root && !root->IsDormant() && root->name.starts_with("Piece") ? 1 : 0;
    return count;
  };
  ASSERT_GT(pieces(), 1) << "the crate broke into pieces";
  Press("Clear");
  Press("Clear gibs");
  Press("Clear gibs");
  Wait(0.1f);
  EXPECT_EQ(pieces(), 0) << "every piece went";
  EXPECT_TRUE(plank) << "what did not break stays";
}

TEST_F(ContextMenuJourneyTest, ACopiedAndASavedPropComeBackFromTheSavesPage) {
  SettingsData& settings = *GlobalSetting::settings;
  settings.weaponTutorial = settings.rotationTutorial = settings.contextTutorial = settings.selectTutorial =
      true;
  // Spawned as the menu spawns them, so that they carry their catalogue identity.
  std::string error;
  uint32_t id = 0;
  ASSERT_TRUE(driver().Spawn("Ball", Vec2(6, 0.3f), &id, &error)) << error;
  ASSERT_TRUE(driver().Spawn("Brick", Vec2(13.5f, 0.2f), &id, &error)) << error;
  Wait(1);
  Ref<SceneObject> ball = FirstNamed("Ball");
  Ref<SceneObject> brick = FirstNamed("Brick");
  ASSERT_TRUE(ball && brick);

  // Nothing was selected beforehand, so the action falls on the tapped ball alone.
  OpenMenuOn(*ball);
  Press("Copy");
  EXPECT_EQ(OpenMenus(), 0) << "Copy closes the menu";
  EXPECT_TRUE(controller->selectedObjects.empty()) << "the lone target is not left selected";
  Press("Saves");
  // Let go 150 screen units from the ball, so the copy does not appear inside the original.
  DragOut("Copy", ScreenOf(*ball) + Vec2(0, 150));
  Wait(1);
  EXPECT_EQ(Count("Ball"), 2) << "the pasted ball";

  OpenMenuOn(*brick);
  // Save is pressed twice: here on the menu, which asks for a name, and later to confirm it.
  Press("Save");
  ASSERT_TRUE(Control("Name")) << "the save window asks for a name";
  Press("Name");
  // The typed name becomes the name of the button on the Saves page. Control matches case exactly,
  // so "brick" cannot be confused with the catalogue's "Brick".
  driver().Type("brick");
  Press("Save");
  EXPECT_FALSE(Control("Name")) << "the window closes once saved";
  EXPECT_EQ(OpenMenus(), 0) << "saving closes the menu too";
  ASSERT_TRUE(Control("brick")) << "the save has its button on the Saves page";
  DragOut("brick", ScreenOf(*brick) + Vec2(-60, 150));
  Wait(1);
  // The original and the one from the save make 2; the restored object keeps its catalogue name,
  // not the name of the save.
  EXPECT_EQ(Count("Brick"), 2) << "the saved brick spawned from its button";
}

}  // namespace
}  // namespace kb
