/*
 * Fills a tab with the blinking and eye-marking controls and ties them to a BlinkScript that lives
 * on the tab itself. The script is added first, since the controls call back into it through
 * `self` and several of them are stored in its fields for it to reach later. Nothing here reads or
 * changes a mod: the function only builds the controls and hands the work to the script.
 */
#include "content/modbuilder/eyes_tab.h"

#include "content/kit/ui_kit.h"
#include "content/modbuilder/tab_body.h"
#include "content/ui/builders.h"
#include "content/ui/controls.h"
#include "content/ui/theme.h"
#include "modbuilder/blink_script.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"

namespace kb {

void BuildEyesTab(Ref<SceneObject> tab) {
  BlinkScript& eyes = tab->Add<BlinkScript>();
  Ref<BlinkScript> self(&eyes);
  eyes.colorPickerObject = ui::Kit(World::Get()).colorDialog;
  Ref<SceneObject> body = TabBody(tab);

  ui::Heading(body, "Blinking");
  ui::Caption(body, "Now and then the head closes its eyes: its eye texels take the eyelid colour.");
  Ref<SceneObject> blinkRow = ui::Row(body);
  eyes.toggle =
      Ref<kb::Toggle>(&ui::Toggle(blinkRow, "Blinks", false, [self](bool) { self->OnToggleChanged(); }));
  ui::Spacer(blinkRow);
  // The click action is left empty on purpose: the BlinkPreview added below handles this button,
  // and it needs `eyes` set to find the script it previews.
  kb::Button& hold = ui::Button(blinkRow, "Hold to see a blink", {});
  hold.Object().name = "Blink preview";
  hold.Object().Add<BlinkPreview>().eyes = self;
  Ref<SceneObject> lidRow = ui::Row(body);
  lidRow->name = "Eyelid";
  ui::Label(lidRow, "Eyelid colour");
  eyes.lidSwatch = Ref<Image>(&ColourSwatch(lidRow, "Eyelid swatch"));
  ui::Spacer(lidRow);
  ui::IconTextButton(lidRow, "drop", "Choose", [self] { self->OpenColorPicker(); }).Object().name =
      "Eyelid colour";

  ui::Spacer(body, ui::Theme::kSpacing);
  Ref<SceneObject> texelsRow = ui::Row(body);
  ui::Heading(texelsRow, "Eye texels");
  ui::Spacer(texelsRow);
  // The text starts empty; the label is handed over as `countLabel`, so its wording belongs to the
  // script and not to this layout.
  Text& count = ui::Label(texelsRow, "");
  count.Object().name = "Eye count";
  eyes.countLabel = Ref<Text>(&count);
  ui::Caption(body,
              "Marking stops the world and zooms onto the head; marked texels show in negative "
              "colours. Press Apply when the eyes are right.");
  ui::IconTextButton(
      body, "eye", "Mark eye texels", [self] { self->GetSelectedPixels(); }, ui::ButtonStyle::Accent)
      .Object()
      .name = "Mark eye texels";
}

}  // namespace kb
