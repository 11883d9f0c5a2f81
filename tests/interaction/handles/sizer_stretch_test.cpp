// The resize tool over a crate and over a selection: bars and corner change the scale by the
// drag, within limits, keeping a mirrored crate mirrored, refitting colliders and mass.
#include "interaction/handles/sizer_stretch.h"

#include <gtest/gtest.h>

#include "../game_scene_fixture.h"
#include "content/interaction/handles.h"
#include "core/auto_mass.h"
#include "interaction/handles/set_ui_object_pos.h"
#include "platform/physics/body.h"
#include "platform/physics/primitive_colliders.h"

namespace kb {
namespace {

// Drags are made by calling a handle's own start, stretch and end methods with screen points, so
// no touch is injected. Handle(), Centre() and both drag helpers read the overlay stored by
// Open(), which therefore has to come first.
class SizerStretchTest : public GameSceneTest {
 protected:
  // The overlay opened and grown, with its bars at rest.
  void Open(Ref<SceneObject> target, bool selection = false) {
    overlay = OpenResizeTool(target, selection);
    ASSERT_TRUE(overlay);
    Frames(30);
  }
  SizerStretch& Handle(const char* name) {
    // The name looked for may sit on the sizer itself or on its direct parent, so both are
    // compared.
    for (SizerStretch* sizer : overlay->GetAllInChildren<SizerStretch>())
      if (sizer->Object().name == name || sizer->Object().ParentPtr()->name == name) return *sizer;
    ADD_FAILURE() << "no handle " << name;
    // ADD_FAILURE does not leave the method and a reference has to be returned, so the first
    // handle stands in and the test runs on, already marked as failed.
    return *overlay->GetAllInChildren<SizerStretch>().front();
  }
  Vec2 Centre() const { return Vec2(overlay->Position()); }
  // Drags a bar's grip to the point where the bar is `length` long (negative: past the centre).
  void DragBar(SizerStretch& bar, float length) {
    Vec2 grip = Vec2(bar.Object().Position());
    bar.OnStretchStart(grip);
    // Scales the grip's offset from the centre: a length of kRestLength leaves the grip where it
    // is, twice that doubles its distance, and a negative length puts it on the opposite side.
    bar.OnStretch(Centre() + (grip - Centre()) * (length / SizerStretch::kRestLength));
    Frame();
    bar.OnStretchEnd();
    Frame();
  }
  void DragCorner(Vec2 screenDelta) {
    SizerStretch& corner = Handle("Corner");
    Vec2 grip = Vec2(corner.Object().Position());
    corner.OnStretchStart(grip);
    corner.OnStretch(grip + screenDelta);
    corner.OnStretchEnd();
    Frame();
  }

  Ref<SceneObject> overlay;
};

TEST_F(SizerStretchTest, BarsAndCornerStretchWithinLimitsAndKeepMirroring) {
  // reach is 4.5, so a bar pulled to 115 takes a scale of 1 to 5.5, and one pulled to 92.5 gets
  // half the change, 3.25. A mirrored crate gets the same magnitudes with x negative.
  const float size = 5, reach = 0.9f * size;  // the scale change at a bar's stop
  struct Case {
    const char* handle;
    bool mirrored;
    float length;  // bar length dragged to; 0 for the corner
    Vec2 scale;
  } cases[] = {
      {"Height Bar", false, 115, {1, 1 + reach}}, {"Height Bar", false, 92.5f, {1, 1 + reach / 2}},
      {"Height Bar", false, -40, {1, 0.1f}},  // past the centre: the shortest bar, scale at its floor
      {"Width Bar", false, 115, {1 + reach, 1}},  {"Width Bar", true, 115, {-(1 + reach), 1}},
      {"Width Bar", false, 25, {0.1f, 1}},  // shrinking never folds through zero into a growth
      {"Width Bar", true, 25, {-0.1f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.handle << (c.mirrored ? " mirrored " : " ") << c.length);
    Ref<SceneObject> crate = Crate(Vec3(20, 4, 0));
    // Gravity does not move a static body, so the crate stays under the overlay through the 30
    // opening frames and the drag.
    crate->Get<Body>()->SetType(BodyType::Static);
    if (c.mirrored) crate->SetLocalScale(Vec3(-1, 1, 1));
    Open(crate);
    DragBar(Handle(c.handle), c.length);
    EXPECT_NEAR(crate->LocalScale().x, c.scale.x, 1e-3f);
    EXPECT_NEAR(crate->LocalScale().y, c.scale.y, 1e-3f);
    // Closing takes some frames. The overlay reference has to read empty after them, before the
    // next case opens its own.
    overlay->Get<SetUIObjectPos>()->Close();
    Frames(20);
    EXPECT_FALSE(overlay);
    World::Get().Destroy(crate);
    Frame();
  }
}

TEST_F(SizerStretchTest, CornerKeepsProportionsAndEnlargesAMirroredCrateOutwards) {
  for (bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "mirrored" : "plain");
    Ref<SceneObject> crate = Crate(Vec3(20, 4, 0));
    crate->Get<Body>()->SetType(BodyType::Static);
    // A height of twice the width makes the proportion visible: a corner that gave both axes the
    // same scale would end at 1 and fail the ratio check below.
    crate->SetLocalScale(Vec3(mirrored ? -1 : 1, 2, 1));
    Open(crate);
    DragCorner(Vec2(60, 60));
    Vec3 scale = crate->LocalScale();
    EXPECT_GT(std::abs(scale.x), 1.2f);
    // The size is checked through the absolute value, so the sign needs its own check: the same
    // drag must enlarge the mirrored crate without flipping it.
    EXPECT_EQ(scale.x < 0, mirrored);
    EXPECT_NEAR(scale.y / std::abs(scale.x), 2, 1e-3f);
    World::Get().Destroy(overlay);
    World::Get().Destroy(crate);
    Frame();
  }
}

TEST_F(SizerStretchTest, StretchRefitsCollidersAndTheDragEndTheMass) {
  Ref<SceneObject> crate = Crate(Vec3(20, 4, 0));
  crate->Get<Body>()->SetType(BodyType::Static);
  Frame();
  BoxCollider& box = *crate->Get<BoxCollider>();
  float boxHeight = box.size.y, mass = crate->Get<Body>()->Mass();
  Open(crate);
  SizerStretch& bar = Handle("Height Bar");
  // The steps of DragBar() are written out here because the checks fall between the stretch and
  // its end: colliders follow during the drag, the mass waits for the release.
  Vec2 grip = Vec2(bar.Object().Position());
  bar.OnStretchStart(grip);
  bar.OnStretch(Centre() + (grip - Centre()) * (115 / SizerStretch::kRestLength));
  // The skin is world-sized: stretched, it is a smaller share of the local box.
  EXPECT_GT(box.size.y, boxHeight);
  EXPECT_EQ(crate->Get<Body>()->Mass(), mass);
  bar.OnStretchEnd();
  // Only the height was stretched, so the mass grows by the y scale alone. The 5 percent of room
  // is needed because the local box grew a little too.
  EXPECT_NEAR(crate->Get<Body>()->Mass(), mass * crate->LocalScale().y, mass * 0.05f);
}

TEST_F(SizerStretchTest, SelectionStretchesAsOneGroupAndComesBackToTheTop) {
  Ref<SceneObject> a = Crate(Vec3(18, 4, 0)), b = Crate(Vec3(22, 4, 0));
  for (const Ref<SceneObject>& crate : {a, b}) crate->Get<Body>()->SetType(BodyType::Static);
  Frame();
  float massA = a->Get<Body>()->Mass();
  controller->selectedObjects = {a, b};
  // With the selection flag set no target is passed; the objects come from the controller's
  // selectedObjects, which must be filled before this call.
  Open({}, true);
  EXPECT_NEAR(glm::distance(Centre(), (Screen(a->Position()) + Screen(b->Position())) / 2.0f), 0, 0.5f);
  EXPECT_EQ(overlay->Child(0).LocalAngle(), 0);
  SizerStretch& bar = Handle("Width Bar");
  Vec2 grip = Vec2(bar.Object().Position());
  bar.OnStretchStart(grip);
  ASSERT_TRUE(bar.trgObject);
  // The group exists from the start of the stretch to its end, so this plain pointer may be used
  // only in between. That is also why groupScale is read before OnStretchEnd().
  SceneObject* group = bar.trgObject.Get();
  EXPECT_EQ(a->ParentPtr(), group);
  bar.OnStretch(Centre() + (grip - Centre()) * (92.5f / SizerStretch::kRestLength));
  // On a selection even the width bar scales both axes alike.
  EXPECT_NEAR(group->LocalScale().x, group->LocalScale().y, 1e-4f);
  float groupScale = group->LocalScale().x;
  bar.OnStretchEnd();
  Frame();
  for (const Ref<SceneObject>& crate : {a, b}) {
    EXPECT_EQ(crate->ParentPtr(), nullptr);
    EXPECT_NEAR(crate->WorldScale().x, groupScale, 1e-3f);
  }
  // Crate a began 2 units left of the shared centre (20, 4), and that distance scales with the
  // group: a scale of 1.5 would leave it 3 units away.
  EXPECT_NEAR(glm::distance(a->Position(), Vec3(20, 4, 0)), 2 * groupScale, 1e-2f);
  EXPECT_EQ(a->Get<Body>()->Mass(), massA);  // members keep their masses
  EXPECT_FALSE(bar.trgObject);
}

TEST_F(SizerStretchTest, CrateRemovedMidStretchClosesTheTool) {
  Ref<SceneObject> crate = Crate(Vec3(20, 4, 0));
  Open(crate);
  SizerStretch& bar = Handle("Height Bar");
  Vec2 grip = Vec2(bar.Object().Position());
  bar.OnStretchStart(grip);
  World::Get().Destroy(crate);
  Frame();
  // The handle is still called after its crate has gone, as happens when a finger stays down. The
  // overlay must outlast the first frame for this, and be gone after the 20 that follow.
  bar.OnStretch(grip + Vec2(0, 30));
  bar.OnStretchEnd();
  Frames(20);
  EXPECT_FALSE(overlay);
}

}  // namespace
}  // namespace kb
