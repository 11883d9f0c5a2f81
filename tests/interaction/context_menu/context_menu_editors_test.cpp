// The layer and transform editors the context menu opens.
#include <gtest/gtest.h>

#include <cmath>

#include "context_menu_fixture.h"
#include "interaction/context_menu/layer_menu.h"
#include "interaction/context_menu/set_object_transform.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/input_field.h"
#include "platform/ui/toggle.h"

namespace kb {
namespace {

// ReadNumber gives an empty optional for text it refuses, so a refusal can't be mistaken for a
// typed 0. Spaces around the number, a leading plus and a trailing point are accepted, while a
// decimal comma is not.
TEST(SetObjectTransformTest, ReadsPlainNumbersOnly) {
  struct Case {
    const char* text;
    std::optional<float> value;
  };
  // The last two rows are well-formed but too large. 1e999 is beyond a double as well, while the
  // long row of nines would fit a double and exceeds only the largest float, about 3.4e38.
  for (Case c : {Case{"1.5", 1.5f}, Case{"-2", -2.0f}, Case{" 3 ", 3.0f}, Case{"5.", 5.0f}, Case{"+4", 4.0f},
                 Case{"", {}}, Case{"-", {}}, Case{"abc", {}}, Case{"1,5", {}}, Case{"nan", {}},
                 Case{"inf", {}}, Case{"1e999", {}}, Case{"99999999999999999999999999999999999999999", {}}})
    EXPECT_EQ(SetObjectTransform::ReadNumber(c.text), c.value) << '"' << c.text << '"';
}

class TransformEditorTest : public ContextMenuTest {
 protected:
  // Opens the editor through the menu, then looks for it under the canvas a frame later. The
  // limits and fields can be changed on the returned editor before an update is applied.
  SetObjectTransform& OpenEditor(Ref<SceneObject> target) {
    OpenMenu(target).SetTransform();
    Frame();
    SetObjectTransform* editor = Canvas().GetInChildren<SetObjectTransform>();
    EXPECT_NE(editor, nullptr);
    return *editor;
  }
  // Fills all five fields, then applies them with one UpdateTransform. The arguments follow the
  // order in which the update works: position, scale, angle.
  static void Type(SetObjectTransform& e, const char* x, const char* y, const char* sx, const char* sy,
                   const char* angle) {
    e.xPosInputField->SetText(x);
    e.yPosInputField->SetText(y);
    e.xScaleInputField->SetText(sx);
    e.yScaleInputField->SetText(sy);
    e.rotationInputField->SetText(angle);
    e.UpdateTransform();
  }
};

// With limits of (100, 50), x = 500 is held at 100 + 1 = 101 and y = -20 at -1, so an object may
// lie one unit outside the map. The x scale keeps its sign, as that is how mirroring is stored,
// while a y scale of -2 becomes 2.
TEST_F(TransformEditorTest, KeepsTheObjectNearTheMapAndItsScaleUpright) {
  Ref<SceneObject> crate = Prop("Crate", {8, 0.5f});
  SetObjectTransform& editor = OpenEditor(crate);
  editor.posLimits = Vec2(100, 50);
  Type(editor, "500", "-20", "-1", "-2", "30");
  EXPECT_NEAR(crate->Position().x, 101, 1e-4f);
  EXPECT_NEAR(crate->Position().y, -1, 1e-4f);
  EXPECT_FLOAT_EQ(crate->LocalScale().x, -1) << "mirrored";
  EXPECT_FLOAT_EQ(crate->LocalScale().y, 2);
  EXPECT_NEAR(crate->Angle(), 30, 1e-3f);
}

// The update runs step by step and stops at the first field it can't use, without undoing earlier
// steps. A zero x scale lets the position through but holds back the scale and the 45 degrees. An
// unreadable x in the second call stops it before anything changes.
TEST_F(TransformEditorTest, AnUnreadableOrZeroFieldStopsTheUpdateThere) {
  Ref<SceneObject> crate = Prop("Crate", {8, 0.5f});
  SetObjectTransform& editor = OpenEditor(crate);
  Type(editor, "12", "3", "0", "1", "45");
  EXPECT_NEAR(crate->Position().x, 12, 1e-4f) << "the step before stays";
  EXPECT_FLOAT_EQ(crate->LocalScale().x, 1);
  EXPECT_NEAR(crate->Angle(), 0, 1e-3f) << "the steps after are left alone";
  Type(editor, "x", "3", "2", "2", "45");
  EXPECT_NEAR(crate->Position().x, 12, 1e-4f);
  EXPECT_FLOAT_EQ(crate->LocalScale().x, 1);
  for (float v : {crate->Position().x, crate->Position().y, crate->LocalScale().x})
    EXPECT_TRUE(std::isfinite(v));
}

TEST_F(TransformEditorTest, AMirroredObjectStaysMirroredAndAGoneOneClosesTheEditor) {
  Ref<SceneObject> crate = Prop("Crate", {8, 0.5f});
  // Set before the editor opens, because the fields are filled from the object. Applying them
  // unedited must then give the same mirrored scale back.
  crate->SetLocalScale(Vec3(-1, 1, 1));
  SetObjectTransform& editor = OpenEditor(crate);
  EXPECT_EQ(editor.xScaleInputField->GetText(), "-1");
  editor.UpdateTransform();
  EXPECT_FLOAT_EQ(crate->LocalScale().x, -1);
  // The handle is taken while the window exists. Once the window has gone, the editor reference
  // can't be used, but the handle can still be tested.
  Ref<SceneObject> window = editor.ObjectRef();
  World::Get().Destroy(crate);
  Frame();
  Frame();
  EXPECT_FALSE(window);
}

// Opening the editor already changes layers, before any choice is made: the stray "Foreground"
// crate joins the target b on "Default". ChangeData then moves all three objects, and the toggles
// follow.
TEST_F(ContextMenuTest, TheLayerEditorMovesTheWholeSelectionAndStrayLayersToDefault) {
  Ref<SceneObject> a = Prop("Crate", {8, 0.5f}), b = Prop("Crate", {10, 0.5f}), c = Prop("Ball", {12, 0.5f});
  a->Get<SpriteRenderer>()->sortingLayer = "Foreground";  // a layer the editor does not offer
  controller->selectedObjects = {a, b, c};
  OpenMenu(b).OpenLayerEditor();
  Frame();
  LayerMenu* editor = Canvas().GetInChildren<LayerMenu>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(b->Get<SpriteRenderer>()->sortingLayer, "Default");
  EXPECT_EQ(a->Get<SpriteRenderer>()->sortingLayer, "Default") << "moved to the first target's layer";
  EXPECT_TRUE(editor->defaultToggle->IsOn());
  editor->ChangeData(LayerMenu::kBack);
  for (const Ref<SceneObject>& o : {a, b, c})
    EXPECT_EQ(o->Get<SpriteRenderer>()->sortingLayer, LayerMenu::kBack);
  EXPECT_TRUE(editor->backToggle->IsOn());
  EXPECT_FALSE(editor->defaultToggle->IsOn());
}

}  // namespace
}  // namespace kb
