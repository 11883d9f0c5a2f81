// The colliders tab on a prop in the builder's own scene: entries and their colliders, materials,
// typed numbers, shape changes, polygon points and where a new point goes.
#include <tuple>

#include <gtest/gtest.h>

#include "builder_fixture.h"
#include "content/modbuilder/builder_tabs_content.h"
#include "content/modbuilder/mod_builder_scene.h"
#include "content/mods/mod_loading.h"
#include "interaction/spawn/spawn_buttons_list.h"
#include "modbuilder/builder_tabs.h"
#include "modbuilder/collider_handles.h"
#include "modbuilder/collider_settings.h"
#include "modbuilder/input_check.h"
#include "modbuilder/mod_menu_global_settings.h"
#include "modbuilder/select_template.h"
#include "persistence/mod_packer.h"
#include "platform/input/input.h"
#include "platform/physics/polygon_colliders.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/storage/paths.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace kb {
namespace {

using Hub = ModMenuGlobalSettings;

// Drives the colliders tab through its widgets and reads the outcome from the physics components
// of the previewed prop. The fixture spawns that prop; after OpenTab the tests find entries and
// panels under the builder, and handle boxes on the world canvas. Widgets and colliders catch up
// over frames, so a test steps the world between an action and its check, and fetches the entries
// anew once one has been removed. The tests at the end call the geometry alone and need no scene.
class CollidersTest : public BuilderSceneTest {
 protected:
  // A failed ASSERT here returns from SetUp, and gtest then skips the test body, so the tests may
  // dereference object without a check of their own.
  void SetUp() override {
    BuilderSceneTest::SetUp();
    Ref<SceneObject> button = World::Get().Create("Start");
    SpawnModTemplate& start = button->Add<SpawnModTemplate>();
    start.templateToSpawn = ModBases().misc;
    start.mode = 0;
    start.SpawnTemplate();
    Frames(2);
    object = builder_start::PreviewObject();
    ASSERT_TRUE(object);
  }
  // The panels and entries are looked up in the hierarchy right after this, so the frames give the
  // new tab time to build them.
  void OpenTab() {
    Hub::builder->Get<OpenBuilderTemplate>()->ChangeTab(int(BuilderTab::Colliders));
    Frames(3);
  }
  // Dereferences the lookup at once: the colliders tab must be open.
  CollidersInObject& List() { return *Hub::builder->GetInChildren<CollidersInObject>(); }
  // A fresh list of raw pointers on each call. One kept across a removal still holds the removed
  // entry, and the places of the later ones no longer match.
  std::vector<SelectColliderSettingsByDropdown*> Entries() {
    return Hub::builder->GetAllInChildren<SelectColliderSettingsByDropdown>();
  }
  std::vector<Collider*> Colliders() const { return object->GetAll<Collider>(); }
  // Raises the end of an edit by hand. The text goes in without a change notice, so the handler
  // for a finished edit does the work; afterwards the panel may have put another text in the
  // field.
  static void Type(const Ref<InputField>& field, const std::string& text) {
    field->SetTextWithoutNotify(text);
    field->onEndEdit.Raise(text);
    Frames(2);
  }
  // Turns the first entry's collider into a polygon and then replaces its outline with the given
  // points, which are in the object's own space. The tab must be open.
  SetPolygonColliderSettings& MakePolygon(std::vector<Vec2> points) {
    SelectColliderSettingsByDropdown& entry = *Entries().front();
    // The shape dropdown goes by place: 1 is the circle, 2 the capsule and 3 the polygon.
    entry.dropdown->SetValue(3);
    Frames(3);
    auto* polygon = object->Get<PolygonCollider>();
    polygon->paths = {std::move(points)};
    auto* panel = Hub::builder->GetInChildren<SetPolygonColliderSettings>();
    // The points were written straight into the collider, past the panel, so the panel has to read
    // them again. Otherwise its rows would still stand for the four corners a new polygon starts
    // with.
    panel->GetData();
    Frames(1);
    return *panel;
  }

  Ref<SceneObject> object;
};

TEST_F(CollidersTest, ANewColliderHasAListedMaterialAndItsOwnEntry) {
  OpenTab();
  // Counts are compared with what the prop came with, so the test does not depend on how many
  // colliders its template has.
  const size_t before = Colliders().size();
  ASSERT_EQ(Entries().size(), before);
  List().AddCollider();
  Frames(2);
  ASSERT_EQ(Colliders().size(), before + 1);
  ASSERT_EQ(Entries().size(), before + 1);
  // Takes the collider listed last for the new one.
  Collider& added = *Colliders().back();
  EXPECT_EQ(typeid(added), typeid(BoxCollider));
  const auto& materials = Hub::physicMaterials;
  EXPECT_NE(std::find(materials.begin(), materials.end(), added.material), materials.end())
      << "a stored mod needs a material of the list";
  // The colour list grows in step with the colliders, one for each.
  EXPECT_EQ(Hub::colliderColors.size(), before + 1);
}

// An entry has to hold on to its collider and not to a place in the list. With colliders A, B, C,
// removing A and adding D leaves B, C, D: C's entry goes from place 2 to place 1 and must still
// mean C.
TEST_F(CollidersTest, EntriesKeepTheirOwnCollidersAndColoursAfterARemoval) {
  OpenTab();
  List().AddCollider();
  List().AddCollider();
  Frames(2);
  std::vector<SelectColliderSettingsByDropdown*> entries = Entries();
  ASSERT_GE(entries.size(), 3u);
  // Colour and collider are noted before the removal, because afterwards the old vector can't be
  // used to find them.
  const Color third = entries[2]->Object().Get<ChangeColliderColor>()->color;
  Ref<Collider> thirdCollider = entries[2]->coll;
  entries[0]->RemoveCollider();
  Frames(2);
  List().AddCollider();
  Frames(2);
  entries = Entries();
  // The old third entry, now second, turns into a circle: its own collider is replaced, no other.
  SelectColliderSettingsByDropdown& moved = *entries[1];
  ASSERT_EQ(moved.coll, thirdCollider);
  EXPECT_EQ(moved.Object().Get<ChangeColliderColor>()->color, third);
  const size_t count = Colliders().size();
  moved.dropdown->SetValue(1);
  Frames(3);
  // A shape change destroys the old component and adds another, so the old reference turns false
  // while the total stays the same.
  EXPECT_FALSE(thirdCollider);
  ASSERT_TRUE(moved.coll);
  EXPECT_EQ(typeid(*moved.coll), typeid(CircleCollider));
  EXPECT_EQ(Colliders().size(), count);
  // Had another entry been bound by place, it might now point at the new circle.
  for (size_t i = 0; i < entries.size(); i++) {
    if (i == 1) continue;
    EXPECT_NE(entries[i]->coll, moved.coll) << "entry " << i;
  }
}

TEST_F(CollidersTest, TypedNumbersReachTheBoxAndHalfTypedOnesChangeNothing) {
  OpenTab();
  auto* panel = Hub::builder->GetInChildren<SetBoxColliderSettings>();
  ASSERT_TRUE(panel);
  BoxCollider& box = *panel->boxCollider;
  // A field takes a product as well as a plain number: 2*0.5 arrives as a width of 1, the value
  // the half-typed inputs below must leave alone.
  Type(panel->inputFieldWidth, "2*0.5");
  Type(panel->inputFieldHeight, "0.75");
  Type(panel->inputFieldX, "0.25");
  EXPECT_NEAR(box.size.x, 1, 1e-4f);
  EXPECT_NEAR(box.size.y, 0.75f, 1e-4f);
  EXPECT_NEAR(box.offset.x, 0.25f, 1e-4f);
  for (const char* half : {"-", "2*", ".", ""}) {
    Type(panel->inputFieldWidth, half);
    EXPECT_NEAR(box.size.x, 1, 1e-4f) << '"' << half << '"';
    EXPECT_EQ(panel->inputFieldWidth->GetText(), "1") << "the field shows the collider again";
  }
  Type(panel->inputFieldWidth, "-3");  // below the smallest rectangle: the minimum
  // Checked as a range: the width must neither turn negative nor stay at the 1 from before.
  EXPECT_GT(box.size.x, 0);
  EXPECT_LT(box.size.x, 0.05f);
}

TEST_F(CollidersTest, AShapeChangeKeepsOnlyTheMaterial) {
  OpenTab();
  SelectColliderSettingsByDropdown& entry = *Entries().front();
  entry.dropdownMaterial->SetValue(2);
  Frames(1);
  // Noted once and compared after two changes in a row. The second one shows that a replacement
  // collider hands the material on too.
  const PhysicsMaterial chosen = Hub::physicMaterials[2];
  entry.dropdown->SetValue(2);
  Frames(3);
  ASSERT_EQ(typeid(*entry.coll), typeid(CapsuleCollider));
  EXPECT_EQ(entry.coll->material, chosen);
  EXPECT_TRUE(Hub::builder->GetInChildren<SetCapsuleColliderSettings>());
  entry.dropdown->SetValue(3);
  Frames(3);
  // Fatal, because the static_cast below is only defined when the collider really is a polygon.
  ASSERT_EQ(typeid(*entry.coll), typeid(PolygonCollider));
  EXPECT_EQ(entry.coll->material, chosen);
  EXPECT_EQ(static_cast<PolygonCollider&>(*entry.coll).paths.front().size(), 4u)
      << "a new polygon goes round the picture";
}

TEST_F(CollidersTest, PolygonRowsTakeWorldPointsAndATriangleKeepsItsThree) {
  OpenTab();
  SetPolygonColliderSettings& panel = MakePolygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  ASSERT_EQ(panel.pointsSettings.size(), 4u);
  EXPECT_EQ(panel.pointsSettings[3]->text->text, "Point:4");
  // Rows show world coordinates while the path is stored in the object's space. Corner 2 is
  // therefore carried to the world to predict its text, and the typed height is carried back to
  // predict the stored point.
  const Vec3 at = object->TransformPoint(Vec3(1, 1, 0));
  EXPECT_EQ(panel.pointsSettings[2]->inputFieldX->GetText(), ShownNumber(at.x));
  Type(panel.pointsSettings[2]->inputFieldY, ShownNumber(at.y + 0.5f));
  const auto& path = object->Get<PolygonCollider>()->paths.front();
  EXPECT_NEAR(path[2].y, object->InverseTransformPoint(at + Vec3(0, 0.5f, 0)).y, 1e-4f);
  Type(panel.pointsSettings[2]->inputFieldY, "-");
  EXPECT_NEAR(path[2].y, object->InverseTransformPoint(at + Vec3(0, 0.5f, 0)).y, 1e-4f) << "half-typed";

  panel.RemovePoint(*panel.pointsSettings[1]);
  Frames(1);
  ASSERT_EQ(object->Get<PolygonCollider>()->paths.front().size(), 3u);
  // Labels count from one and follow the place: the row that read Point:4 has moved up to index 2
  // and must be renumbered.
  EXPECT_EQ(panel.pointsSettings[2]->text->text, "Point:3");
  panel.RemovePoint(*panel.pointsSettings[0]);
  Frames(1);
  EXPECT_EQ(object->Get<PolygonCollider>()->paths.front().size(), 3u) << "a triangle keeps its points";
}

TEST_F(CollidersTest, ApplyEndsTheAddModeWithoutAPoint) {
  OpenTab();
  SetPolygonColliderSettings& panel = MakePolygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  panel.AddPoint();
  EXPECT_TRUE(Hub::polygonAddPanel->ActiveSelf());
  // Pressing Apply must not count as placing the point that was being added, hence the unchanged
  // four below.
  ApplyModButton().Apply();
  EXPECT_FALSE(panel.addingPoint);
  EXPECT_FALSE(Hub::polygonAddPanel->ActiveSelf());
  EXPECT_EQ(object->Get<PolygonCollider>()->paths.front().size(), 4u);
}

TEST_F(CollidersTest, AGripDragResizesFromTheHeldCornerAtAnyZoom) {
  OpenTab();
  auto& box = *Hub::worldCanvas->GetInChildren<BoxColliderPreviewResizer>();
  BoxCollider& collider = *box.boxCollider;
  RectTransform& rect = *box.rectTransform;
  // The markers run from -1 to 1 on each axis, so this is the bottom-left corner, the one that has
  // to stay put while the top-right grip moves.
  const Vec3 held = box.WorldMarker({-1, -1});
  const float w0 = rect.sizeDelta.x;
  const Vec2 pixels(64, 0);
  box.StartDrag(Grip::TopRight);
  box.DragBy(Grip::TopRight, pixels);
  box.Up();
  Frames(1);
  const float grown = rect.sizeDelta.x - w0;
  EXPECT_GT(grown, 0);
  EXPECT_LT(glm::length(box.WorldMarker({-1, -1}) - held), 1e-3f) << "the opposite corner stays";
  // The pivot has to be back in the centre once the drag is over.
  EXPECT_EQ(rect.pivot, Vec2(0.5f));
  const Vec2 size = collider.size;

  // An orthographic size is half the height of the view, so doubling it makes each pixel cover
  // twice the distance in the world.
  Hub::mainCamera->orthographicSize = 2 * Hub::defaultCameraSize;
  box.StartDrag(Grip::TopRight);
  box.DragBy(Grip::TopRight, pixels);
  box.Up();
  Frames(1);
  // If the first drag added 10, this one adds 20: the width is w0 + 30, and taking off w0 and the
  // first 10 leaves 20.
  EXPECT_NEAR(rect.sizeDelta.x - w0 - grown, 2 * grown, 1e-2f) << "twice the zoom, twice the change";
  EXPECT_GT(collider.size.x, size.x);

  const Vec2 before = collider.size;
  box.Up();  // a release without a drag
  Frames(1);
  EXPECT_NEAR(glm::length(collider.size - before), 0, 1e-5f);

  box.StartDrag(Grip::BottomLeft);
  box.DragBy(Grip::BottomLeft, {5000, 5000});  // past the opposite corner
  Frames(1);
  // Dragged too far, the rectangle stops at its smallest side on both axes and does not turn
  // inside out.
  EXPECT_EQ(rect.sizeDelta, Vec2(BoxColliderPreviewResizer::kMinSide));
  box.Up();

  box.lockToggle->SetIsOn(true);
  Frames(1);
  for (const Ref<SceneObject>& grip : box.lockObjects) EXPECT_FALSE(grip->ActiveSelf());
  box.lockToggle->SetIsOn(false);
  Frames(1);
  for (const Ref<SceneObject>& grip : box.lockObjects) EXPECT_TRUE(grip->ActiveSelf());
}

// A box at rest must not rewrite its collider: each write through the rectangle rounds a little.
TEST_F(CollidersTest, AHandleBoxAtRestOrReleasedWithoutADragLeavesItsColliderExact) {
  auto* collider = object->Get<BoxCollider>();
  ASSERT_TRUE(collider);
  // Long fractions, which a trip through the rectangle would be likely to round. The comparisons
  // below are exact for that reason; a tolerance would hide the drift.
  collider->size = Vec2(0.3f, 0.7123457f);
  collider->offset = Vec2(0.1f, -0.2345679f);
  const Vec2 size = collider->size, offset = collider->offset;
  OpenTab();
  Frames(10);
  EXPECT_EQ(collider->size, size);
  EXPECT_EQ(collider->offset, offset);
  auto& box = *Hub::worldCanvas->GetInChildren<BoxColliderPreviewResizer>();
  box.StartDrag(Grip::TopRight);
  box.Up();
  Frames(2);
  EXPECT_EQ(collider->size, size);
  EXPECT_EQ(collider->offset, offset);
}

// The game reads a stored capsule as wide as it is tall as lying across; the builder agrees.
TEST_F(CollidersTest, ACapsuleLiesAcrossUnlessItIsTallerThanItIsWide) {
  OpenTab();
  Entries().front()->dropdown->SetValue(2);
  Frames(3);
  auto* panel = Hub::builder->GetInChildren<SetCapsuleColliderSettings>();
  ASSERT_TRUE(panel);
  CapsuleCollider& capsule = *panel->capsuleCollider;
  // The order matters: the tie comes first, then an upright capsule, then a wide one, so the last
  // case has to turn the direction back.
  const std::tuple<const char*, const char*, CapsuleCollider::Direction> cases[] = {
      {"0.5", "0.5", CapsuleCollider::Direction::Horizontal},
      {"0.5", "0.6", CapsuleCollider::Direction::Vertical},
      {"0.7", "0.6", CapsuleCollider::Direction::Horizontal},
  };
  for (auto [width, height, direction] : cases) {
    Type(panel->inputFieldWidth, width);
    Type(panel->inputFieldHeight, height);
    EXPECT_EQ(capsule.direction, direction) << width << " by " << height;
  }
}

TEST_F(CollidersTest, AShapeTheGameWouldRefuseIsNotStored) {
  OpenTab();
  MakePolygon({{0, 0}, {1, 0}, {2, 0}});  // three points on one line: no area
  Hub::fileName = "Flat";
  ModPacker& packer = *GlobalSetting::mainCamera->Object().Get<ModPacker>();
  Status stored = packer.ConvertObjectToJson();
  ASSERT_FALSE(stored);
  EXPECT_NE(stored.ErrorMessage().find("degenerate polygon"), std::string::npos) << stored.ErrorMessage();
  EXPECT_FALSE(std::filesystem::exists(JoinPath(ModsFolder(), "Flat.vepmod")));

  // The same mod with a real triangle is stored, which shows that the flat outline alone caused
  // the refusal.
  object->Get<PolygonCollider>()->paths = {{{0, 0}, {1, 0}, {1, 1}}};
  EXPECT_TRUE(packer.ConvertObjectToJson());
}

// Where a new point goes among a square's corners (0,0) (2,0) (2,2) (0,2): distances are to whole
// lines, the closing edge first and winning ties.
TEST(PolygonInsertion, TheNearestLineTakesThePoint) {
  const std::vector<Vec2> square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  struct Case {
    Vec2 marker;
    size_t place;
    const char* why;
  } cases[] = {
      {{1, -0.1f}, 1, "below the first edge: after point 0"},
      {{2.1f, 1}, 2, "right of the second edge"},
      {{1, 2.1f}, 3, "above the third edge"},
      {{-0.1f, 1}, 4, "left: the closing edge appends"},
      {{1, 1}, 4, "the centre ties every edge: the closing edge wins"},
      {{-5, 0.2f}, 1, "far out along the first edge's line"},
  };
  // For the marker (-5, 0.2) the lines lie 0.2 (bottom), 7 (right), 1.8 (top) and 5 (left) away,
  // so the bottom edge wins and the point goes to place 1. At the centre all four are 1 away, and
  // the closing edge gives place 4.
  for (const Case& c : cases)
    EXPECT_EQ(SetPolygonColliderSettings::InsertionIndex(square, c.marker), c.place) << c.why;
  const std::vector<Vec2> closedOnItself{{0, 0}, {2, 0}, {2, 2}, {0, 0}};
  // Without the special case the marker would go to place 1, as it lies just below the first edge.
  EXPECT_EQ(SetPolygonColliderSettings::InsertionIndex(closedOnItself, {1, -0.1f}), 4u)
      << "a closing edge of no length: always appended";
}

TEST(ColliderOutlines, TheCapsuleIsAStadiumInsideItsRectangle) {
  CapsuleOutline wide;
  wide.xradius = 100;
  wide.yradius = 40;
  for (Vec3 p : wide.Points()) {
    EXPECT_LE(std::abs(p.x), 100 - CapsuleOutline::kInset + 1e-3f);
    EXPECT_LE(std::abs(p.y), 40 - CapsuleOutline::kInset + 1e-3f);
  }
  CircleOutline circle;
  circle.xradius = circle.yradius = 50;
  // The outline is drawn inside the radius by the inset, so each point is expected at 50 less that
  // inset from the centre.
  std::vector<Vec3> ring = circle.Points();
  EXPECT_LT(glm::length(ring.front() - ring.back()), 1e-3f) << "a closed ring";
  for (Vec3 p : ring) EXPECT_NEAR(glm::length(p), 50 - CircleOutline::kInset, 1e-3f);
}

}  // namespace
}  // namespace kb
