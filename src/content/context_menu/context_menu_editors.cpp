/*
 * Builds the two editor windows as templates: one picks a drawing layer through three toggles, the
 * other takes position, scale and angle as typed numbers. Both start from WindowTemplateParts, add
 * their controller component to the window's root, fill the body from top to bottom and store
 * references to the controls in that component. The layer toggles act at once, while the typed
 * values wait for Apply.
 */
#include "content/context_menu/context_menu_editors.h"

#include <functional>
#include <string>

#include "content/kit/ui_kit.h"
#include "content/ui/builders.h"
#include "content/ui/controls.h"
#include "content/ui/theme.h"
#include "interaction/context_menu/layer_menu.h"
#include "interaction/context_menu/set_object_transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"

namespace kb {

namespace {

constexpr Vec2 kLayerEditorSize{760, 600};
// Across a row, 200 + 2 * 40 + 2 * 250 = 780, which leaves 140 of the 920 for gaps and the
// window's margins.
constexpr Vec2 kTransformEditorSize{920, 700};
constexpr float kRowLabelWidth = 200;
constexpr float kAxisLabelWidth = 40;
constexpr float kFieldWidth = 250;
constexpr float kHintHeight = 48;  // one line of caption text

// Builds a window under a dormant holder and lifts it out as a template root of its own; its
// close button removes the window.
ui::WindowParts WindowTemplateParts(World& world, const std::string& title, Vec2 size) {
  Ref<SceneObject> holder = world.CreateDormant("Holder");
  holder->Add<RectTransform>();
  ui::WindowParts parts = ui::Window(holder, title, size, [] {});
  Ref<SceneObject> root = parts.root;
  // The real handler needs the root, which is known only once Window has returned, so Window gets
  // a callback that does nothing and its subscription is replaced here.
  parts.closeButton->onClick.Clear();
  parts.closeButton->onClick.Subscribe([root] { World::Get().Destroy(root); });
  // Detach first: destroying the holder with the window still under it would take the window
  // along.
  root->SetParent({}, false);
  world.Destroy(holder);
  return parts;
}

Text& FixedLabel(Ref<SceneObject> row, std::string text, float width) {
  Text& label = ui::Label(row, std::move(text));
  LayoutElement& e = ui::LayoutOf(label.Object());
  // Equal minimum and preferred widths keep a row's layout from squeezing the label, so columns
  // line up between rows.
  e.minWidth = e.preferredWidth = width;
  return label;
}

// One line of secondary text above a window's controls, given its line's height outright.
void Hint(Ref<SceneObject> body, std::string text) {
  Text& hint = ui::Caption(body, std::move(text));
  LayoutElement& e = ui::LayoutOf(hint.Object());
  e.minHeight = e.preferredHeight = kHintHeight;
}

InputField& NumberBox(Ref<SceneObject> row, const char* name) {
  InputField& field = ui::KitField(row, kFieldWidth);
  field.Object().name = name;
  field.contentType = ContentType::Decimal;
  return field;
}

}  // namespace

Template MakeLayerEditor(World& world) {
  ui::WindowParts window = WindowTemplateParts(world, "Drawing layer", kLayerEditorSize);
  LayerMenu& menu = window.root->Add<LayerMenu>();
  // A Ref and not a plain reference, so the toggle handlers can test whether the menu still exists
  // before they call it.
  Ref<LayerMenu> self = &menu;
  Hint(window.body, "Draw it behind or in front of the others.");
  auto choice = [&](const char* label, const char* layer) {
    kb::Toggle& toggle = ui::Toggle(window.body, label, false, [self, layer](bool) {
      if (self) self->ChangeData(layer);  // a tap on the current choice keeps it
    });
    return Ref<kb::Toggle>(&toggle);
  };
  menu.backToggle = choice("Behind", LayerMenu::kBack);
  menu.defaultToggle = choice("Normal", LayerMenu::kDefault);
  menu.frontToggle = choice("In front", LayerMenu::kFront);
  return world.MakeTemplate(window.root);
}

Template MakeTransformEditor(World& world) {
  ui::WindowParts window = WindowTemplateParts(world, "Transform", kTransformEditorSize);
  SetObjectTransform& editor = window.root->Add<SetObjectTransform>();
  Hint(window.body, "Metres and degrees; a negative x scale mirrors.");
  auto pair = [&](const char* title, const char* xName, const char* yName) {
    Ref<SceneObject> row = ui::Row(window.body);
    FixedLabel(row, title, kRowLabelWidth);
    FixedLabel(row, "x", kAxisLabelWidth);
    InputField& x = NumberBox(row, xName);
    FixedLabel(row, "y", kAxisLabelWidth);
    InputField& y = NumberBox(row, yName);
    return std::pair(Ref<InputField>(&x), Ref<InputField>(&y));
  };
  std::tie(editor.xPosInputField, editor.yPosInputField) = pair("Position", "Position x", "Position y");
  std::tie(editor.xScaleInputField, editor.yScaleInputField) = pair("Scale", "Scale x", "Scale y");
  Ref<SceneObject> angleRow = ui::Row(window.body);
  FixedLabel(angleRow, "Angle", kRowLabelWidth);
  // Holds the place of the axis letter, so the angle's field starts level with the x fields above.
  FixedLabel(angleRow, "", kAxisLabelWidth);
  editor.rotationInputField = &NumberBox(angleRow, "Angle");
  // Takes up the spare height, which pushes the row with Apply to the bottom of the window.
  ui::Spacer(window.body);
  Ref<SceneObject> actions = ui::Row(window.body);
  actions->Get<HorizontalLayoutGroup>()->childAlignment = Alignment::MiddleRight;
  Ref<SetObjectTransform> self = &editor;
  ui::IconTextButton(
      actions, "check", "Apply",
      [self] {
        if (self) self->UpdateTransform();
      },
      ui::ButtonStyle::Accent)
      .Object()
      .name = "Apply";
  return world.MakeTemplate(window.root);
}

}  // namespace kb
