// Which objects the selection box takes, and how the selection is tinted and untinted.
#include <gtest/gtest.h>

#include "camera_fixture.h"
#include "core/rigid_body_data.h"
#include "interaction/camera_movement_for_phone.h"
#include "platform/input/input.h"
#include "platform/physics/body.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/tag.h"

namespace kb {
namespace {

// Boxes are set up by writing the controller's captured corner and calling its selection method
// directly, with an injected finger marking the opposite corner.
class SelectionTest : public CameraControllerTest<CameraMovementForPhone> {
 protected:
  // Passing std::nullopt as the type makes an object with a sprite but no Body, for decals, welded
  // parts and plain scenery.
  static Ref<SceneObject> Prop(const char* name, Vec3 at, std::optional<BodyType> type,
                               Ref<SceneObject> parent = {}) {
    Ref<SceneObject> o = World::Get().Create(name, parent);
    o->SetPosition(at);
    if (type) o->Add<Body>().SetType(*type);
    o->Add<SpriteRenderer>();
    return o;
  }
  // The box spans the screen points of world points a and b; the finger is at b.
  void SelectBetween(Vec3 a, Vec3 b) {
    Input::Get().InjectTouch(0, Input::Injected::Down, camera->WorldToScreen(b));
    World::Get().Frame(1.0f / 60);
    // Set after the frame that handled the press, so that whatever the press itself stored cannot
    // replace this corner.
    controller->capturedSelectZonePos = camera->WorldToScreen(a);
    controller->GetObjectsInSelectZone();
    Input::Get().InjectTouch(0, Input::Injected::Up, camera->WorldToScreen(b));
    World::Get().Frame(1.0f / 60);  // the release keeps the selection
  }
  bool Selected(const Ref<SceneObject>& o) const { return controller->IsSelected(o.Get()); }
};

TEST_F(SelectionTest, TheBoxTakesBodiesAndWeldedPartsInsideItOnly) {
  Ref<SceneObject> dynamic = Prop("dynamic", {1, 1, 0}, BodyType::Dynamic);
  Ref<SceneObject> frozen = Prop("frozen", {-1, 1, 0}, BodyType::Static);
  Ref<SceneObject> kinematic = Prop("kinematic", {1, -1, 0}, BodyType::Kinematic);
  Ref<SceneObject> welded = Prop("welded", {-1, -1, 0}, std::nullopt, dynamic);
  // The part has no Body of its own; RigidBodyData is what sets it apart from the plain object
  // below, which the box must leave out.
  welded->Add<RigidBodyData>();
  Ref<SceneObject> plain = Prop("no body", {0, 0, 0}, std::nullopt);
  // This and the next object lie on either side of the depth limit: -10 is already out, -9.9 is
  // still in.
  Ref<SceneObject> deep = Prop("z -10", {0.5f, 0.5f, -10}, BodyType::Dynamic);
  Ref<SceneObject> near = Prop("z -9.9", {0.5f, -0.5f, -9.9f}, BodyType::Dynamic);
  Ref<SceneObject> bound = Prop("bound", {-0.5f, 0.5f, 0}, BodyType::Static);
  bound->tag = Tag("Bound");
  // The box reaches exactly to x = 2, so this object tells whether the border counts as inside. It
  // does.
  Ref<SceneObject> edge = Prop("on the edge", {2, 0, 0}, BodyType::Dynamic);
  Ref<SceneObject> outside = Prop("outside", {2.5f, 0, 0}, BodyType::Dynamic);
  // From the lower right to the upper left: the box works in any direction.
  SelectBetween({2, -2, 0}, {-2, 2, 0});

  struct Case {
    // A reference is enough, since the objects above outlive the loop.
    const Ref<SceneObject>& object;
    bool selected;
  };
  for (const Case& c : {Case{dynamic, true},
                        {frozen, true},
                        {welded, true},
                        {near, true},
                        {edge, true},
                        {kinematic, false},
                        {plain, false},
                        {deep, false},
                        {bound, false},
                        {outside, false}})
    EXPECT_EQ(Selected(c.object), c.selected) << c.object->name;
}

TEST_F(SelectionTest, TintSkipsDecalsAndHiddenSpritesAndANewBoxUntintsTheOld) {
  Ref<SceneObject> crate = Prop("crate", {0, 0, 0}, BodyType::Dynamic);
  // The decal and the hidden sprite have no body and cannot be selected themselves, so a change in
  // their colour could come only through their parent crate.
  Ref<SceneObject> decal = Prop("decal", {0, 0, 0}, std::nullopt, crate);
  decal->tag = Tag("Decal");
  Ref<SceneObject> hidden = Prop("hidden", {0, 0, 0}, std::nullopt, crate);
  hidden->Get<SpriteRenderer>()->color = Color(1, 0.5f, 0.5f, 0);
  crate->Get<SpriteRenderer>()->color = Color(0.2f, 0.4f, 0.6f, 1);
  SelectBetween({-1, -1, 0}, {1, 1, 0});
  ASSERT_TRUE(Selected(crate));
  // The alpha goes from 1 to 0.7 while the crate's own colour stays, so clearing the tint has to
  // bring back nothing but the alpha.
  EXPECT_EQ(crate->Get<SpriteRenderer>()->color, Color(0.2f, 0.4f, 0.6f, 0.7f)) << "only the alpha changes";
  EXPECT_EQ(decal->Get<SpriteRenderer>()->color.a, 1);
  EXPECT_EQ(hidden->Get<SpriteRenderer>()->color.a, 0);

  // This box covers empty space. Taking nothing must still clear the earlier selection and its
  // tint, not leave it as it was.
  SelectBetween({3, 3, 0}, {4, 4, 0});
  EXPECT_TRUE(controller->selectedObjects.empty());
  EXPECT_EQ(crate->Get<SpriteRenderer>()->color.a, 1);
  // Untinting by setting the alpha of the whole hierarchy to 1 would make this sprite appear.
  EXPECT_EQ(hidden->Get<SpriteRenderer>()->color.a, 0) << "a hidden sprite stays hidden";
}

}  // namespace
}  // namespace kb
