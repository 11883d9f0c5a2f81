/*
 * Builds the how-to-play pop-up as a dormant object tree and turns it into a template for callers
 * to copy. The tree is a dimmed, stretched backdrop holding one window, whose body gets a row for
 * each gesture line, then a mouse row and a row with the closing button. The result is kept in a
 * static, so later calls return it without building again.
 */
#include "content/shell/info_window.h"

#include <array>

#include "content/sprites.h"
#include "content/ui/builders.h"
#include "content/ui/theme.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace kb {

namespace {

constexpr Vec2 kWindowSize{1100, 760};

constexpr float kMarkSize = 56;  // the finger or mouse mark before each line
// One line each: a line of the window does not wrap.
constexpr std::array<const char*, 5> kHowTo{
    "Press an entry on the right to drop it in.",      "Drag with one finger; a second finger turns it.",
    "Pinch to zoom; drag empty space to look around.", "Double tap an object for its menu.",
    "Hold an empty spot, then drag to select many.",
};
constexpr const char* kMouseNote = "Left button: a finger. Right too: a second. Wheel: zoom.";

}  // namespace

Template InfoWindowTemplate() {
  static Template info;
  // Tested on each call, not set by the static's initialiser, so an empty template is built again.
  if (info) return info;
  World& world = World::Get();
  Ref<SceneObject> root = world.CreateDormant("How to play");
  root->SetLayer(kUiLayer);
  root->Add<RectTransform>().Stretch();
  ui::AddFrame(*root, ui::Theme::kDimFrame);  // modal: read it, then close it
  // Shared by the window's own close control and the button below. It names the backdrop, so the
  // dimming goes with the window.
  ui::Action close = [root] { World::Get().Destroy(root); };
  ui::WindowParts window = ui::Window(root, "How to play", kWindowSize, close);
  for (const char* line : kHowTo) {
    Ref<SceneObject> row = ui::Row(window.body);
    ui::Icon(row, ui::IconSprite("touch"), "Finger", kMarkSize);
    Text& text = ui::Label(row, line);
    ui::LayoutOf(text.Object()).flexibleWidth = 1;
    ui::LayoutOf(text.Object()).minWidth = 0;  // wraps rather than widening the window
  }
  Ref<SceneObject> mouse = ui::Row(window.body);
  ui::Icon(mouse, ui::IconSprite("mouse"), "Mouse", kMarkSize);
  ui::Caption(mouse, kMouseNote);
  Ref<SceneObject> buttons = ui::Row(window.body);
  ui::Spacer(buttons);
  ui::Button(buttons, "Got it", close, ui::ButtonStyle::Accent).Object().name = "Got it";
  info = world.MakeTemplate(root);
  return info;
}

}  // namespace kb
