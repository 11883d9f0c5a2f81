#include "content/shell/info_window.h"

#include <array>

#include "content/ui/builders.h"
#include "content/ui/theme.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace kb {

namespace {

constexpr Vec2 kWindowSize{1100, 760};

struct HowTo {
  const char* touch;
  const char* mouse;
};
constexpr std::array<HowTo, 5> kHowTo{{
    {"Press an entry on the right to drop it into the world.", "Click an entry on the right."},
    {"Drag an object with one finger; add a second to turn it.",
     "Drag with the left button; hold the right one too to turn."},
    {"Pinch to zoom; drag empty space to look around.", "Scroll the wheel to zoom."},
    {"Double tap an object for its menu: freeze, join, ignite, delete.", "Double-click it."},
    {"Hold an empty spot, then drag a box to select many.", "Hold the left button still, then drag."},
}};

}  // namespace

Template InfoWindowTemplate() {
  static Template info;
  if (info) return info;
  World& world = World::Get();
  Ref<SceneObject> root = world.CreateDormant("How to play");
  root->SetLayer(kUiLayer);
  root->Add<RectTransform>().Stretch();
  ui::AddFrame(*root, ui::Theme::kDimFrame);  // modal: read it, then close it
  ui::Action close = [root] { World::Get().Destroy(root); };
  ui::WindowParts window = ui::Window(root, "How to play", kWindowSize, close);
  for (const HowTo& line : kHowTo) {
    Ref<SceneObject> item = ui::Column(window.body, 4);
    ui::Label(item, line.touch);
    ui::Caption(item, std::string("Mouse: ") + line.mouse);
  }
  Ref<SceneObject> buttons = ui::Row(window.body);
  ui::Spacer(buttons);
  ui::Button(buttons, "Got it", close, ui::ButtonStyle::Accent).Object().name = "Got it";
  info = world.MakeTemplate(root);
  return info;
}

}  // namespace kb
