// The game's UI kit in the theme: the templates of the confirmation window, the colour dialog, the
// tutorial pop-up and the rising message, the scene's logger and slide-in notice, the RGB editor
// and the slider-and-field pair.
#pragma once

#include <functional>
#include <string>

#include "platform/math/color.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"

namespace kb {

class ColorPickerDialog;
class InputField;
class Logger;
class OpenConfirmation;
class SceneStart;
class ShowDebugText;
class Slider;

namespace ui {

// Templates, built once per world (tests that reset the world get them built again).
struct KitTemplates {
  Template confirmation;  // a modal yes/no window; either answer closes it
  Template colorDialog;   // the colour dialog around a picking control
  Template tutorial;      // a pop-up with a tip and a "Got it" button: the double-tap menu's
  Template rotationTutorial, weaponTutorial, selectTutorial;  // the same for the other first tips
  Template logMessage;                                        // one rising message
};
const KitTemplates& Kit(World& world);

// The kit's parts of a scene: the shared UI click source on the camera, the logger and the notice
// panel on the screen canvas (the camera's child 0, made when missing), and the hub's twins of
// these and of the four tutorials.
struct KitParts {
  Ref<Logger> logger;
  Ref<ShowDebugText> notice;
};
KitParts AddUiKit(SceneStart& scene, Ref<SceneObject> camera);

// A question on `owner`: its Open shows the kit's confirmation window.
OpenConfirmation& AddConfirmation(SceneObject& owner, std::string question, std::function<void()> yes,
                                  std::function<void()> no = {});
// Opens the colour dialog on `canvas` at `initial`; `onApply` hears the chosen colour.
ColorPickerDialog& OpenColorDialog(Ref<SceneObject> canvas, Color initial,
                                   std::function<void(Color)> onApply);
// Shows the tutorial pop-up on `canvas`.
Ref<SceneObject> ShowTutorial(Ref<SceneObject> canvas);

// A themed horizontal slider over [min, max] in a layout row.
Slider& KitSlider(Ref<SceneObject> parent, float min, float max, float value, float width);
// A themed one-line text field.
InputField& KitField(Ref<SceneObject> parent, float width);
// A label, a slider and a field showing the same number, kept in step both ways.
Slider& ValueRow(Ref<SceneObject> parent, std::string label, float min, float max, float value);
// A window with the colour wheel, the RGB sliders, the preview and the hex field, and a value row.
Ref<SceneObject> ColorEditorWindow(Ref<SceneObject> canvas);

}  // namespace ui
}  // namespace kb
