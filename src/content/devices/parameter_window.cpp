/*
 * Builds the device settings window as a template and keeps it for reuse. MakeWindow assembles the
 * frame, a hint and an empty column, then gives the menu component that column together with the
 * row template from MakeRow. Both builders work under a temporary dormant holder, which they
 * destroy before making the template.
 */
#include "content/devices/parameter_window.h"

#include "content/kit/ui_kit.h"
#include "content/ui/builders.h"
#include "content/ui/theme.h"
#include "core/ui/messages.h"
#include "devices/parameter_editor.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"

namespace kb {

namespace {

constexpr Vec2 kWindowSize{820, 600};
// Name and field together take 340 + 320 = 660 of the window's 820 units, leaving 160 for margins
// and spacing.
constexpr float kNameWidth = 340;
constexpr float kFieldWidth = 320;
constexpr float kHintHeight = 48;

// One row: the slot's name and its value.
Template MakeRow(World& world) {
  Ref<SceneObject> holder = world.CreateDormant("Holder");
  holder->Add<RectTransform>();
  Ref<SceneObject> row = ui::Row(holder);
  row->name = "Slot";
  Text& name = ui::Label(row, "");
  LayoutElement& nameLayout = ui::LayoutOf(name.Object());
  nameLayout.minWidth = nameLayout.preferredWidth = kNameWidth;
  InputField& field = ui::KitField(row, kFieldWidth);
  field.Object().name = "Value";
  field.contentType = ContentType::Decimal;
  SetInputData& setter = row->Add<SetInputData>();
  setter.label = &name;
  setter.field = &field;
  // Detach before destroying the holder, or the row would go with its parent.
  row->SetParent({}, false);
  world.Destroy(holder);
  return world.MakeTemplate(row);
}

Template MakeWindow(World& world) {
  Ref<SceneObject> holder = world.CreateDormant("Holder");
  holder->Add<RectTransform>();
  ui::WindowParts window = ui::Window(holder, "Device settings", kWindowSize, [] {});
  Ref<SceneObject> root = window.root;
  root->name = "Device settings";
  Tutorial& panel = root->Add<Tutorial>();  // grows open and shrinks away on unscaled time
  Ref<Tutorial> closer = &panel;
  // Drops whatever the window builder subscribed, so a click runs just the handler below.
  window.closeButton->onClick.Clear();
  window.closeButton->onClick.Subscribe([closer] {
    if (closer) closer->Close();
  });
  Text& hint = ui::Caption(window.body, "Type a value, then press Enter.");
  LayoutElement& hintLayout = ui::LayoutOf(hint.Object());
  hintLayout.minHeight = hintLayout.preferredHeight = kHintHeight;
  Ref<SceneObject> rows = ui::Column(window.body);  // a device has a few settings at most

  MechanicDataMenu& menu = root->Add<MechanicDataMenu>();
  menu.inputDataValue = MakeRow(world);
  menu.container = rows;
  menu.tutorial = closer;
  root->SetParent({}, false);
  world.Destroy(holder);
  return world.MakeTemplate(root);
}

}  // namespace

const Template& ParameterWindowTemplate(World& world) {
  static Template window;
  // The static outlives a world reset but then tests empty, so it is refilled in place; otherwise
  // the world argument goes unused.
  if (!window) window = MakeWindow(world);
  return window;
}

}  // namespace kb
