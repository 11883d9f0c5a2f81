// Terse builders for the game's interface, in the one theme: a window takes a few readable lines
// and every window looks alike.
//
//   Ref<SceneObject> canvas = ui::ScreenCanvas(camera);
//   ui::WindowParts window = ui::Window(canvas, "Settings", {1100, 760});
//   ui::Label(window.body, "Sound");
//   ui::Button(window.body, "Close", [=] { ui::CloseWindow(window); });
//
// Builders add to `parent`'s layout group (a window's body is a column, a Row a row), so callers
// place nothing by hand. Each returns the component a caller most often changes next.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace kb::ui {

using Action = std::function<void()>;

// Keeps a window within its parent rectangle: its size is the wanted size, shrunk to leave a margin
// on every side when the parent (the screen) is smaller. Runs before each layout.
class FitInParent : public Component {
 public:
  Vec2 wantedSize{100, 100};
  float margin = 0;
  void OnLateFrame() override;
  // Sets the size now from the parent's current rectangle.
  void Apply();
};

// A screen canvas on `camera` (its child 0), scaled from the 1920 x 1080 reference weighing width
// and height equally, so one layout fits every screen from 4:3 to 21:9.
Ref<SceneObject> ScreenCanvas(Ref<SceneObject> camera);

struct WindowParts {
  Ref<SceneObject> root;  // the window: remove it to close
  Ref<SceneObject> body;  // a column to add content to
  Ref<SceneObject> titleBar;
  Ref<kb::Button> closeButton;
};
// A centred window with a title bar, a close button and a body laid out as a column. It keeps
// `size` when the screen has room and shrinks to fit when it has not. `onClose` runs when the
// close button is pressed; without one the button closes the window.
WindowParts Window(Ref<SceneObject> parent, std::string title, Vec2 size, Action onClose = {});
// Removes the window.
void CloseWindow(const WindowParts& window);
// A translucent panel (no title) with a column layout: the parent's group sizes it.
Ref<SceneObject> Panel(Ref<SceneObject> parent, float padding = 24);

Text& Label(Ref<SceneObject> parent, std::string text);
Text& Heading(Ref<SceneObject> parent, std::string text);
// Secondary text: smaller and dimmer.
Text& Caption(Ref<SceneObject> parent, std::string text);
// An icon ("close", "folder", ...: the sprite "ui/icon_<name>") of `size` units square.
Image& Icon(Ref<SceneObject> parent, std::string_view name, float size = 64);
// An icon of any sprite (a topic's own pictures), on an object of that name.
Image& Icon(Ref<SceneObject> parent, const Sprite& sprite, std::string objectName, float size = 64);

enum class ButtonStyle { Normal, Accent };
kb::Button& Button(Ref<SceneObject> parent, std::string text, Action onClick,
                   ButtonStyle style = ButtonStyle::Normal);
kb::Button& IconTextButton(Ref<SceneObject> parent, std::string_view icon, std::string text, Action onClick,
                           ButtonStyle style = ButtonStyle::Normal);
// A square button of one touch target holding an icon.
kb::Button& IconButton(Ref<SceneObject> parent, std::string_view icon, Action onClick);
// The same with any sprite as its icon, on an object of that name; the icon is its child 0.
kb::Button& IconButton(Ref<SceneObject> parent, const Sprite& icon, std::string objectName, Action onClick);

// A row: children side by side, vertically centred, `spacing` apart (negative: the theme's).
Ref<SceneObject> Row(Ref<SceneObject> parent, float spacing = -1);
// A column: children stacked from the top, as wide as it, `spacing` apart (negative: the theme's).
Ref<SceneObject> Column(Ref<SceneObject> parent, float spacing = -1);
// Empty space: `size` units along the parent's axis, or, with no size, all the space left over.
Ref<SceneObject> Spacer(Ref<SceneObject> parent, float size = -1);

struct ListParts {
  Ref<SceneObject> root;     // the framed, clipped area
  Ref<SceneObject> content;  // add rows here; it grows with them and scrolls up and down
  Ref<ScrollRect> scroll;    // SetNormalizedPosition({0, 1}) shows the top
};
// A list that takes the space left in its column (at least `minHeight`), clipped to its frame.
ListParts List(Ref<SceneObject> parent, float minHeight = 240);
// A full-width row of a list: a button with an icon (or a `thumbnail` sprite), a name and a
// caption at the right.
kb::Button& ListRow(Ref<SceneObject> parent, const Sprite& thumbnail, std::string text, std::string caption,
                    Action onClick);
// The sprite of an icon, for ListRow.
const Sprite& IconSprite(std::string_view name);

// Parts for other builders: the object's layout element (made when missing), and a 9-sliced frame
// of the theme ("ui/<name>") as its image.
LayoutElement& LayoutOf(SceneObject& o);
Image& AddFrame(SceneObject& o, const char* sprite);

}  // namespace kb::ui
