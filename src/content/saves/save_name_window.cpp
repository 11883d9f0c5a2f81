/*
 * Builds the window for naming a save as a dormant object tree and returns it as a template. The
 * name field and the Save button share one handler, which asks SaveFileNameApply to save and
 * destroys the window only on success. Cancel and the window's own close skip the save and go
 * straight to the destroy.
 */
#include "content/saves/save_name_window.h"

#include "content/kit/ui_kit.h"
#include "content/ui/builders.h"
#include "content/ui/theme.h"
#include "core/global_setting.h"
#include "persistence/save_file_name_apply.h"
#include "platform/storage/paths.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace kb {

namespace {

using ui::Theme;

constexpr Vec2 kWindowSize{900, 500};
constexpr float kFieldWidth = 780;
constexpr float kMessageHeight = 72;  // room for a refusal of two lines

}  // namespace

Template SaveNameWindow(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Save window");
  root->SetLayer(kUiLayer);
  root->Add<RectTransform>().Stretch();
  // The dimmed backdrop keeps touches off the world while the name is typed.
  ui::AddFrame(*root, Theme::kDimFrame);
  auto close = [root] { World::Get().Destroy(root); };
  ui::WindowParts window = ui::Window(root, "Save", kWindowSize, close);
  InputField& field = ui::KitField(window.body, kFieldWidth);
  field.Object().name = "Name";
  field.characterLimit = static_cast<int>(kMaxNameBytes);
  Text& message = ui::Label(window.body, "Name the save: it goes on the Saves page");
  message.color = Theme::DimTextColor();
  message.alignment = Alignment::MiddleLeft;
  // Minimum and preferred height are equal, so the short hint already takes the room of a longer
  // refusal and the buttons below stay put when the text changes.
  ui::LayoutOf(message.Object()).minHeight = ui::LayoutOf(message.Object()).preferredHeight = kMessageHeight;
  SaveFileNameApply& apply = root->Add<SaveFileNameApply>();
  apply.text = &field;
  apply.message = &message;
  apply.refusedColor = Theme::AccentColor();
  Ref<SaveFileNameApply> applyRef(apply);
  // The component may be gone when this runs, hence the test of applyRef first. A false from
  // ApplySave leaves the window open, so the name can be corrected and tried again.
  auto save = [applyRef, root] {
    if (applyRef && applyRef->ApplySave()) World::Get().Destroy(root);
  };
  // The submitted string is ignored, since the component reads the name through its own reference
  // to the field.
  field.onSubmit.Subscribe(Ref<Component>(apply), [save](const std::string&) { save(); });
  Ref<SceneObject> answers = ui::Row(window.body);
  answers->Get<HorizontalLayoutGroup>()->childAlignment = Alignment::MiddleCenter;
  ui::IconTextButton(answers, "close", "Cancel", close).Object().name = "Cancel";
  ui::IconTextButton(answers, "check", "Save", save, ui::ButtonStyle::Accent).Object().name = "Save";
  return world.MakeTemplate(root);
}

}  // namespace kb
