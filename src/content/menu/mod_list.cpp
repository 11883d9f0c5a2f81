/*
 * Builds the mods window and the button that opens it. A click on the button runs OpenModList,
 * which puts a window on the canvas and hands the GetModsList on its root what it works with: the
 * container for the rows, the hint for an empty list and the row template. The template is made
 * once and shared by later windows. Its ModButtonLinks holds references to the row's own toggle,
 * icon and text.
 */
#include "content/menu/mod_list.h"

#include "content/ui/builders.h"
#include "content/ui/controls.h"
#include "content/ui/theme.h"
#include "persistence/get_mods_list.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace kb {

namespace {

constexpr Vec2 kWindowSize{1100, 860};
constexpr float kRowPadding = 12;
constexpr const char* kEmptyHint =
    "No mods yet. Make one with the Mod builder, or bring a mod file in through Files.";

// One row: the icon, the name taking the spare width, and the activation toggle.
Template MakeRow(World& world) {
  Ref<SceneObject> root = world.CreateDormant("Mod row");
  root->SetLayer(kUiLayer);
  root->Add<RectTransform>();
  ui::AddFrame(*root, ui::Theme::kButtonFrame).raycastTarget = false;
  auto& group = root->Add<HorizontalLayoutGroup>();
  group.padding = {kRowPadding, kRowPadding, kRowPadding, kRowPadding};
  group.spacing = ui::Theme::kSpacing;
  group.childAlignment = Alignment::MiddleLeft;
  // Off, so that spare width goes by flexibleWidth, which here only the name is given.
  group.childForceExpandWidth = false;

  ModButtonLinks& links = root->Add<ModButtonLinks>();
  Image& icon = ui::Icon(root, ui::IconSprite("file"), "Icon", GetModsList::kIconLength);
  Text& name = ui::Label(root, "");
  name.alignment = Alignment::MiddleLeft;
  ui::LayoutOf(name.Object()).flexibleWidth = 1;
  // The handler outlives this function, so it keeps a Ref and looks it up at each change; if the
  // links are gone, the change is dropped.
  Ref<ModButtonLinks> linksRef(&links);
  kb::Toggle& toggle = ui::Toggle(root, "Active", false, [linksRef](bool) {
    if (ModButtonLinks* l = linksRef.Get()) l->ChangeActivation();
  });
  links.toggle = Ref<kb::Toggle>(&toggle);
  links.icon = Ref<Image>(&icon);
  links.text = Ref<Text>(&name);
  return world.MakeTemplate(root);
}

const Template& RowTemplate() {
  static Template row;
  // Built at the first opening; the test also builds it again if the kept template has become
  // empty.
  if (!row) row = MakeRow(World::Get());
  return row;
}

}  // namespace

Ref<SceneObject> OpenModList(Ref<SceneObject> canvas) {
  ui::WindowParts window = ui::Window(canvas, "Mods", kWindowSize);
  window.root->name = "Mod list";
  ui::Caption(window.body, "Every mod file loads when a game starts; the switch is kept in the file.");
  Text& hint = ui::Caption(window.body, kEmptyHint);
  ui::ListParts list = ui::List(window.body);
  GetModsList& mods = window.root->Add<GetModsList>();
  mods.container = list.content;
  mods.emptyHint = hint.Object().Self();
  mods.modButton = RowTemplate();
  return window.root;
}

void AddModListButton(Ref<SceneObject> column, Ref<SceneObject> canvas) {
  // The canvas is captured by value, as the click comes long after this function has returned.
  kb::Button& button = ui::IconTextButton(column, "file", "Mods", [canvas] { OpenModList(canvas); });
  button.Object().name = "Mods";
}

}  // namespace kb
