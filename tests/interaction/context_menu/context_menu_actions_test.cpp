// The context menu's actions on bodies, on one target and on a selection.
#include <gtest/gtest.h>

#include "context_menu_fixture.h"
#include "core/properties.h"
#include "core/rigid_body_data.h"
#include "devices/mechanic.h"
#include "interaction/context_menu/toggle_text.h"
#include "interaction/handles/set_ui_object_pos.h"
#include "platform/physics/body.h"
#include "platform/physics/joints.h"
#include "platform/services/analytics_service.h"

namespace kb {
namespace {

// The selection holds one weldable crate beside three objects that must be passed over. The crate
// is expected to lose its body and its joint, yet keep its place under the plank, while the others
// stay without a parent. The second part turns to the loop case.
TEST_F(ContextMenuTest, WeldingSkipsHumansDevicesBodilessObjectsAndTheTargetsOwnHolder) {
  Ref<SceneObject> plank = Prop("Plank", {12, 0.12f});
  Ref<SceneObject> crate = Prop("Crate", {10, 0.5f});
  Ref<SceneObject> other = Prop("Ball", {16, 0.5f});
  Ref<SceneObject> human = Prop("Crate", {8, 0.5f});
  // The tag alone makes this crate count as human for the weld, so no real ragdoll is needed. The
  // Mechanic added below does the same for a device.
  human->tag = Tag("Ragdoll");
  Ref<SceneObject> device = Prop("Crate", {6, 0.5f});
  device->Add<Mechanic>();
  Ref<SceneObject> bodiless = World::Get().Create("Marker");
  // A body held under the plank: welding it into one of its own parts would make a loop.
  Ref<SceneObject> holder = Prop("Crate", {14, 0.5f});
  Ref<SceneObject> held = Prop("Ball", {14, 1.5f});
  held->SetParent(holder, true);
  RunFor(0.5);
  plank->Get<Properties>()->Freeze();  // so that the welded pair stays put
  crate->Add<DistanceJoint>().connectedBody = other->Get<Body>();
  controller->selectedObjects = {crate, human, device, bodiless};
  ContextMenu& menu = OpenMenu(plank);
  // Read after OpenMenu, which runs frames of its own during which the crate may still move. Read
  // any earlier, the distance below could include that movement as well as the weld's.
  const Vec3 crateAt = crate->Position();
  menu.Parent();
  Frame();
  EXPECT_EQ(crate->Parent(), plank);
  EXPECT_FALSE(crate->Get<Body>());
  EXPECT_FALSE(crate->Get<DistanceJoint>()) << "its joints go";
  EXPECT_NEAR(glm::distance(crate->Position(), crateAt), 0, 0.01f) << "it keeps its place";
  for (const Ref<SceneObject>& skipped : {human, device, bodiless})
    EXPECT_FALSE(skipped->Parent()) << skipped->name;

  // The roles are turned round: the target is the child and the selected object its parent, so a
  // weld would ask each to hang under the other. Both links are checked, since refusing the weld
  // must also leave the existing one alone.
  controller->selectedObjects = {holder};
  OpenMenu(held).Parent();
  Frame();
  EXPECT_FALSE(holder->Parent()) << "no loop";
  EXPECT_EQ(held->Parent(), holder);
}

// Parent works both ways: the first call welds the two selected props to the plank, the second
// takes them off again. Welding removes a part's body, so unwelding has to make a new one with the
// mass the part had before.
TEST_F(ContextMenuTest, UnweldingSeveralGivesEachItsOwnMassBack) {
  Ref<SceneObject> plank = Prop("Plank", {12, 0.12f});
  Ref<SceneObject> crate = Prop("Crate", {10, 0.5f});
  Ref<SceneObject> ball = Prop("Ball", {14, 0.5f});
  RunFor(0.3);
  const float crateMass = crate->Get<Body>()->Mass(), ballMass = ball->Get<Body>()->Mass();
  // With equal masses, parts that came back with each other's mass would still pass.
  ASSERT_NE(crateMass, ballMass);
  controller->selectedObjects = {crate, ball};
  OpenMenu(plank).Parent();
  Frame();
  // Without a weld to undo, the checks after the second call would pass on props that had never
  // been joined.
  ASSERT_EQ(ball->Parent(), plank);
  OpenMenu(plank, crate).Parent();  // two selected: each comes off
  Frame();
  for (auto [part, mass] : {std::pair(crate, crateMass), std::pair(ball, ballMass)}) {
    EXPECT_FALSE(part->Parent()) << part->name;
    ASSERT_TRUE(part->Get<Body>()) << part->name;
    EXPECT_FLOAT_EQ(part->Get<Body>()->Mass(), mass) << part->name;
  }
}

// The origin, the object under the finger, decides what Remove takes. A child tagged "Constraint"
// goes alone, though its owner is the target and two crates are selected. With the crate itself as
// origin, the whole selection goes.
TEST_F(ContextMenuTest, DeletingAJointsVisualUnderTheFingerRemovesOnlyIt) {
  Ref<SceneObject> crate = Prop("Crate", {10, 0.5f});
  Ref<SceneObject> other = Prop("Crate", {12, 0.5f});
  Ref<SceneObject> visual = World::Get().Create("Rope visual", crate);
  visual->tag = Tag("Constraint");
  controller->selectedObjects = {crate, other};
  OpenMenu(crate, visual).Remove();
  // The handles are read a frame after the removal. A handle to a destroyed object then tests
  // false, which is how the checks tell what went.
  Frame();
  EXPECT_FALSE(visual);
  EXPECT_TRUE(crate);
  EXPECT_TRUE(other);

  OpenMenu(crate, crate).Remove();
  Frame();
  EXPECT_FALSE(crate);
  EXPECT_FALSE(other) << "the whole selection goes";
  EXPECT_TRUE(controller->selectedObjects.empty());
}

// Mirroring about x = 9 sends x to 2 * 9 - x, that is 18 - x: the left crate goes from about 8 to
// 10, the right one from about 10.5 to 7.5. They change sides as one group instead of each
// flipping in place. A second mirror gives 18 - 10 = 8 again.
TEST_F(ContextMenuTest, ASelectionMirrorsAsOneAboutTheFingerAndTwiceRestoresIt) {
  Ref<SceneObject> left = Prop("Crate", {8, 0.5f});
  Ref<SceneObject> right = Prop("Crate", {10.5f, 0.5f});
  RunFor(0.3);
  controller->selectedObjects = {left, right};
  const float leftX = left->Position().x, rightX = right->Position().x;
  const Vec2 finger = camera->WorldToScreen(Vec3(9, 1, 0));
  // The touch stays down through both mirrors, so they share one axis. Lifting it in between would
  // take away the point that the second one needs to undo the first.
  Input::Get().InjectTouch(0, Input::Injected::Down, finger);
  OpenMenu(left).Mirror();
  EXPECT_NEAR(left->Position().x, 18 - leftX, 1e-3f) << "about x = 9";
  EXPECT_NEAR(right->Position().x, 18 - rightX, 1e-3f);
  EXPECT_LT(left->LocalScale().x, 0);
  EXPECT_FALSE(left->Parent()) << "the group is let go";
  OpenMenu(left).Mirror();
  Input::Get().InjectTouch(0, Input::Injected::Up, finger);
  EXPECT_NEAR(left->Position().x, leftX, 1e-3f);
  EXPECT_GT(left->LocalScale().x, 0);
}

// One crate is put in the opposite state to the target before each of the first two actions. If
// each object toggled from its own state, the loose crate would end up frozen in the first case
// and put out in the second.
TEST_F(ContextMenuTest, TheTargetsStateDecidesForTheWholeSelection) {
  Ref<SceneObject> frozen = Prop("Crate", {8, 0.5f});
  Ref<SceneObject> loose = Prop("Crate", {10, 0.5f});
  RunFor(0.3);
  frozen->Get<Properties>()->Freeze();
  controller->selectedObjects = {frozen, loose};
  OpenMenu(frozen).Freeze();
  EXPECT_EQ(frozen->Get<Body>()->Type(), BodyType::Dynamic);
  EXPECT_EQ(loose->Get<Body>()->Type(), BodyType::Dynamic) << "unfrozen, though it was not frozen";

  loose->Get<Properties>()->Ignite();
  OpenMenu(frozen).Ignite();
  EXPECT_TRUE(frozen->Get<Properties>()->isOnFire);
  EXPECT_TRUE(loose->Get<Properties>()->isOnFire);
  // Both burn now, so the same action puts both out. It is also the last one sent, which is why
  // the newest analytics record below belongs to it.
  OpenMenu(frozen).Ignite();
  EXPECT_FALSE(frozen->Get<Properties>()->isOnFire);
  EXPECT_FALSE(loose->Get<Properties>()->isOnFire);
  const AnalyticsRecord& last = AnalyticsService::Get().Recent().back();
  EXPECT_EQ(last.name, "ContextMenu");
  ASSERT_EQ(last.params.size(), 1u);
  EXPECT_EQ(last.params[0].first, "Ignite") << "putting a fire out is sent as Ignite";
  EXPECT_EQ(last.params[0].second, "Crate(Clone)");
}

TEST_F(ContextMenuTest, CollisionsOffTakeTheDirectChildrenAlongAndOnRestoresTheOwnLayer) {
  Ref<SceneObject> crate = Prop("Crate", {8, 0.5f});
  constexpr int kOwnLayer = 8;
  crate->SetLayer(kOwnLayer);
  // The layer is written both on the object and in its Properties, so the current and the recorded
  // value agree before collisions go off.
  crate->Get<Properties>()->layer = kOwnLayer;
  Ref<SceneObject> child = World::Get().Create("Child", crate);
  Ref<SceneObject> grandchild = World::Get().Create("Grandchild", child);
  grandchild->SetLayer(3);
  OpenMenu(crate).NoCollide();
  EXPECT_EQ(crate->Layer(), ContextMenu::kNoCollisionLayer);
  EXPECT_EQ(child->Layer(), ContextMenu::kNoCollisionLayer);
  EXPECT_EQ(grandchild->Layer(), 3) << "only direct children change";
  OpenMenu(crate).NoCollide();
  EXPECT_EQ(crate->Layer(), kOwnLayer);
  // The child ends on 8, the crate's layer, though no line here gave it that layer itself.
  // Restoring hands the parent's layer down.
  EXPECT_EQ(child->Layer(), kOwnLayer);
}

// At most one resize tool is current, held in GlobalSetting::resizer. Resize on a new target
// replaces it, and Resize on the same target closes it.
TEST_F(ContextMenuTest, ResizeTogglesOneToolAndMovesItToAnotherTarget) {
  Ref<SceneObject> crate = Prop("Crate", {8, 0.5f});
  Ref<SceneObject> ball = Prop("Ball", {11, 0.5f});
  // Looks the tool up afresh on each call, because the setting changes during the test, and gives
  // null when there is none.
  auto tool = [] { return GlobalSetting::resizer ? GlobalSetting::resizer->Get<SetUIObjectPos>() : nullptr; };
  OpenMenu(crate).Resize();
  ASSERT_NE(tool(), nullptr);
  // Keeps a handle to the first tool, since the setting points to the second one after the next
  // Resize. The old tool is still there just after that call, marked as closing.
  Ref<SceneObject> first = GlobalSetting::resizer;
  EXPECT_EQ(tool()->trgObject, crate);
  EXPECT_EQ(first->SiblingIndex(), 0) << "under the rest of the interface";

  OpenMenu(ball).Resize();
  EXPECT_TRUE(first->Get<SetUIObjectPos>()->isDetroying) << "the old tool closes";
  EXPECT_NE(GlobalSetting::resizer, first);
  EXPECT_EQ(tool()->trgObject, ball);
  ContextMenu& again = OpenMenu(ball);
  RunFor(0.05);
  EXPECT_EQ(again.container->FindChild("Resize")->Child(0).Get<ToggleText>()->toggle, true);
  again.Resize();
  EXPECT_TRUE(tool()->isDetroying) << "the button toggles the tool";

  // Gives the closing tool a second to finish before another is asked for.
  RunFor(1);
  controller->selectedObjects = {crate, ball};
  OpenMenu(crate).Resize();
  ASSERT_NE(tool(), nullptr);
  // For a selection the tool is given the controller that holds the list, where a lone target is
  // set as trgObject.
  EXPECT_EQ(tool()->trgObjectsOf.Get(), controller) << "the selection is resized as a whole";
}

}  // namespace
}  // namespace kb
